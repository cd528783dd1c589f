/*
 * Pins down how maskPasswords rewrites a payload. A table of exact inputs and outputs comes first,
 * then the log line that recvLogLine builds from the masked payload. The last test states no exact
 * outputs: it sends generated records through wrapping and cutting and checks only that a marker
 * taken from the secret is gone. The table thus fixes what a masked text looks like, while the
 * generator reaches combinations the table does not list.
 */
#include "wire/password_mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <random>

using wire::maskPasswords;

namespace {

TEST(MaskPasswords, MasksTheValueOfEveryPasswordKey)
{
    struct Case
    {
        const char *what;
        QString payload;
        QString masked;
    };
    // The mask is eight asterisks whatever the length of the value. Quotes stay only around a
    // string value: 12345 becomes bare asterisks, so masked text need not parse as JSON any more.
    // Text outside the value must come back unchanged, down to white space and key escapes.
    const Case cases[] = {
        { "a reply record", R"([{"Email":"a@b.c","Password":"secret","Id":4}])",
            R"([{"Email":"a@b.c","Password":"********","Id":4}])" },
        { "any letter case", R"({"password":"a","PASSWORD":"b","PassWord":"c"})",
            R"({"password":"********","PASSWORD":"********","PassWord":"********"})" },
        { "nested objects and arrays", R"([{"User":{"Password":"a"}},[{"Password":"b"}]])",
            R"([{"User":{"Password":"********"}},[{"Password":"********"}]])" },
        { "escaped quotes and backslashes inside the value", R"({"Password":"a\"b\\","x":1})",
            R"({"Password":"********","x":1})" },
        { "white space around the colon", "{ \"Password\" :\n \"s\" }", "{ \"Password\" :\n \"********\" }" },
        { "a number, null or true", R"({"Password":12345,"a":{"Password":null},"b":[{"Password":true}]})",
            R"({"Password":********,"a":{"Password":********},"b":[{"Password":********}]})" },
        { "an object or array value, brackets in its strings",
            R"({"Password":{"a":"}]"},"x":[1],"password":[1,"]"]})",
            R"({"Password":********,"x":[1],"password":********})" },
        { "a key written with escapes", R"({"Pass\u0077ord":"s","\u0050ASSWORD":"t"})",
            R"({"Pass\u0077ord":"********","\u0050ASSWORD":"********"})" },
        { "a record sent as a JSON text inside a string",
            R"(["{\"Email\":\"e\",\"Password\":\"s\\\"x\",\"Id\":1}"])",
            R"(["{\"Email\":\"e\",\"Password\":\"********\",\"Id\":1}"])" },
        { "two strings deep", R"x(["[\"{\\\"Password\\\":\\\"s\\\\\\\"\\\"}\"]"])x",
            R"x(["[\"{\\\"Password\\\":\\\"********\\\"}\"]"])x" },
        { "an unterminated string is masked to the end", R"({"Password":"secr)", R"({"Password":"********)" },
        { "an unclosed object is masked to the end", R"({"Password":{"a":"s", "b": 1)",
            R"({"Password":********)" },
        { "not JSON at all", "login failed: Password=hunter2&next=1",
            "login failed: Password=********&next=1" },
        { "a colon after the word in free text", "my password: hunter2, ok", "my password: ********, ok" },
        { "the word as a value is left alone", R"({"Field":"Password","Other":"x"})",
            R"({"Field":"Password","Other":"x"})" },
        { "nothing to mask", R"([{"BetAmount":120000,"Seat":2,"Chips":4880000}])",
            R"([{"BetAmount":120000,"Seat":2,"Chips":4880000}])" },
        { "a key at the very end", R"({"Password":)", R"({"Password":)" },
        { "an empty text", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(maskPasswords(c.payload).toStdString(), c.masked.toStdString());
    }
}

TEST(MaskPasswords, RecvLogLineHasTheExactFormWithTheMaskedPayload)
{
    // The raw payload goes in, so the masking has to happen inside recvLogLine.
    EXPECT_EQ(wire::recvLogLine("VerifyUser", R"([{"Status":"yes","Password":"tok"}])"),
        R"([RECV] - Event: VerifyUser, Data: [{"Status":"yes","Password":"********"}])");
    // An empty payload still leaves the space after "Data:".
    EXPECT_EQ(wire::recvLogLine("WIN", ""), "[RECV] - Event: WIN, Data: ");
}

// Random records with a secret under Password keys at any depth, as plain JSON, embedded
// in strings one or two levels deep, and cut off anywhere: no part of the secret survives.
TEST(MaskPasswords, NoPartOfASecretSurvivesInAnyShapeOrCut)
{
    // The fixed seed makes a failing record come back on the next run of the same build.
    std::mt19937 random(99);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Quote, brackets, backslash and comma could each end a careless scan early. Zq stands at both
    // ends, so a leftover head or tail is noticed.
    const QString secret = QStringLiteral("Zq\"}]\\,Zq");
    const QString casings[] = { "Password", "password", "PASSWORD", "pAsSwOrD" };
    std::function<QJsonValue(int)> value = [&](int depth) -> QJsonValue {
        // Depth 3 always ends in a text, which bounds the recursion; above that one draw in three
        // does. The text "{]" puts unbalanced brackets inside a string.
        if (depth > 2 || pick(3) == 0)
            return { pick(2) ? QStringLiteral("x y") : QStringLiteral("{]") };
        QJsonObject object;
        object.insert(QStringLiteral("Name"), QStringLiteral("n"));
        if (pick(2))
            object.insert(
                casings[pick(4)], pick(3) ? QJsonValue(secret) : QJsonValue(QJsonArray { secret, secret }));
        object.insert(QStringLiteral("Inner"), value(depth + 1));
        if (pick(2))
            return QJsonArray { object, value(depth + 1) };
        return object;
    };
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        QJsonArray payload { value(0) };
        QString text = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
        // Zero, one or two wraps. Each one escapes the quotes and backslashes again: a quote
        // becomes \" after one wrap and \\\" after two.
        for (int level = pick(3); level > 0; --level)
            text = QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact));
        // Cutting comes after wrapping, so it can split a key, an escape or the secret. The length
        // runs from 0 to the full size.
        if (pick(2))
            text.truncate(pick(int(text.size()) + 1));
        const QString masked = maskPasswords(text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(masked.contains(QStringLiteral("Zq"))) << masked.toStdString();
        // Counts texts that still hold the marker after the cut; without this the test could pass
        // with nothing to mask.
        checked += text.contains(QStringLiteral("Zq"));
    }
    EXPECT_GT(checked, 100); // the generator did produce secrets to hide
}

} // namespace
