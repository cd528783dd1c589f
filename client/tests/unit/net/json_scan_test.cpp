/*
 * Tests the JSON scanner against QJsonDocument, with fixed tables and with randomly damaged
 * documents. JsonScan::check returns an error text, or null for valid input, together with a flag
 * saying whether the text is already compact. JsonScan::compact strips the white space, and
 * appendQuoted goes the other way, turning plain text into a JSON string. The property tested
 * throughout is one-way: what the scanner accepts must be readable by Qt, but Qt may accept more.
 */
#include "net/json_scan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <random>

namespace {

// Judges by the parse error alone and drops the document. The text goes through UTF-8 because that
// is what fromJson takes.
bool qtAccepts(const QString &text)
{
    QJsonParseError error {};
    QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError;
}

// Gives empty arrays inside one another: a depth of 2 yields [[]].
QString nested(int depth)
{
    return QString(depth, u'[') + QString(depth, u']');
}

} // namespace

// The connection thread checks payloads with its own scanner and the main thread reads them
// with QJsonDocument: whatever the scanner lets through must be readable there. The scanner
// follows RFC 8259 where QJsonDocument is laxer (its extras never come from a JS server).
TEST(JsonScan, AcceptsStandardJsonOnlyAndQJsonDocumentReadsWhatItAccepts)
{
    struct Case
    {
        const char *text;
        bool valid;
    };
    // The number cases follow the grammar: -0 is valid, but a leading zero, a bare point and an
    // empty exponent are not. The tab and newline cases are ordinary literals, not raw ones, so
    // that a real control character ends up inside the JSON string.
    const Case cases[] = {
        { R"([])", true },
        { R"({})", true },
        { R"([1,-0,0.5,-12.5e+3,1E-2,true,false,null,"s"])", true },
        { R"({"a":{"b":[{"c":"d"}]},"e":[]})", true },
        { R"( [ 1 , { "a" : "b c" } ] )", true },
        { R"(["\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00"])", true },
        { R"(["é♠ raw UTF-8"])", true },
        { R"([01])", false },
        { R"([1.])", false },
        { R"([.5])", false },
        { R"([1e])", false },
        { R"([+1])", false },
        { R"([-])", false },
        { R"([tru])", false },
        { R"([nul])", false },
        { R"([True])", false },
        { R"([1,])", false },
        { R"([,1])", false },
        { R"({"a"1})", false },
        { R"({"a":1,})", false },
        { R"({1:2})", false },
        { R"({"a":})", false },
        { R"(["\x"])", false },
        { R"(["\u12G4"])", false },
        { R"(["unterminated)", false },
        { R"([1]])", false },
        { R"([1] [2])", false },
        { R"([[1])", false },
        { "[\"tab\tinside\"]", false },
        { "[\"line\nbreak\"]", false },
        { R"()", false },
        { R"(   )", false },
        { R"(not json)", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString s = QString::fromUtf8(c.text);
        EXPECT_EQ(JsonScan::check(s).error == nullptr, c.valid);
        // Qt is asked only about accepted texts, since it may be laxer with the others.
        if (c.valid) {
            EXPECT_TRUE(qtAccepts(s));
        }
    }
}

TEST(JsonScan, MutatedDocumentsNeverCrashAndWhatPassesIsReadable)
{
    const QString base
        = QStringLiteral(R"([{"Seat":3,"Name":"a \"b\"","Cards":[1,2,-3.5e2],"X":null,"Y":true}])");
    // Made of JSON punctuation, digits and letters from the literals, so that an edit often gives
    // something nearly valid rather than plain rubbish.
    const QString alphabet = QStringLiteral(R"([]{}",:\-+.eE0123456789 tfnu)");
    // A fixed seed gives the same documents on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QString s = base;
        // One to three edits, each removing, inserting or replacing a single character.
        const int edits = 1 + int(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            const auto at = qsizetype(rng() % s.size());
            switch (rng() % 3) {
            case 0:
                s.remove(at, 1);
                break;
            case 1:
                s.insert(at, alphabet[qsizetype(rng() % alphabet.size())]);
                break;
            default:
                s[at] = alphabet[qsizetype(rng() % alphabet.size())];
            }
            // An empty text would make the modulo in the next edit divide by zero.
            if (s.isEmpty())
                s = base;
        }
        if (JsonScan::check(s).error == nullptr) {
            ++accepted;
            // Stops at the first text that only the scanner accepts and prints it, as the damaged
            // document cannot be told from the loop count alone.
            ASSERT_TRUE(qtAccepts(s)) << qPrintable(s);
        }
    }
    // Both outcomes occur, so the property above was really exercised.
    EXPECT_GT(accepted, 500);
    EXPECT_LT(accepted, 19500);
}

TEST(JsonScan, NestingIsBoundedAsQJsonDocumentBoundsIt)
{
    // The two depths around kMaxDepth pin the limit exactly, and Qt is asked at the same depths,
    // so the test fails if the two limits ever drift apart. The depth of 100,000 shows that the
    // scanner reports an error however far the nesting goes.
    for (const int depth : { 1, JsonScan::kMaxDepth, JsonScan::kMaxDepth + 1, 100000 }) {
        SCOPED_TRACE(depth);
        const QString text = nested(depth);
        const bool accepted = depth <= JsonScan::kMaxDepth;
        EXPECT_EQ(qtAccepts(text), accepted);
        const JsonScan::Result result = JsonScan::check(text);
        EXPECT_EQ(result.error == nullptr, accepted);
        if (!accepted) {
            EXPECT_STREQ(result.error, "JSON nested too deeply");
        }
    }
    // Objects count as levels too, and a shallow sibling after a deep branch is fine.
    QString objects;
    // The objects are never closed, so the text is also cut short. The depth error must win, which
    // shows that the scanner stops at the limit and does not read on to the end.
    for (int i = 0; i < 100000; ++i)
        objects += QStringLiteral(R"({"a":)");
    EXPECT_STREQ(JsonScan::check(objects).error, "JSON nested too deeply");
    // The first branch reaches level 1001 and closes again before the sibling opens at level 2, so
    // closing brackets must bring the count back down.
    EXPECT_EQ(JsonScan::check(u'[' + nested(1000) + QStringLiteral(",[1]]")).error, nullptr);
}

TEST(JsonScan, CompactionRemovesOnlyWhiteSpaceOutsideStrings)
{
    struct Case
    {
        const char *text;
        const char *compacted;
    };
    const Case cases[] = {
        { R"([1,2])", R"([1,2])" },
        { " [ 1 ,\n\t2 ]\r\n", R"([1,2])" },
        { R"({ "a b" : "c  d" , "e" : [ ] })", R"({"a b":"c  d","e":[]})" },
        { R"([ "quote \" inside , " , "back\\" , 3 ])", R"(["quote \" inside , ","back\\",3])" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const JsonScan::Result result = JsonScan::check(text);
        ASSERT_EQ(result.error, nullptr);
        // The flag is true only for the first case, whose text is already in its compact form, so
        // a caller can tell from it that no rewriting is needed.
        EXPECT_EQ(result.compact, text == QString::fromUtf8(c.compacted));
        EXPECT_EQ(JsonScan::compact(text), QString::fromUtf8(c.compacted));
    }
}

TEST(JsonScan, QuotedTextReadsBackAsTheSameString)
{
    const QString texts[] = {
        QString(),
        QStringLiteral(R"({"S":null})"),
        QStringLiteral("quote \" backslash \\ slash /"),
        QStringLiteral("new\nline\r\ttab\b\f"),
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
        QStringLiteral("é♠ 😀 日本"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(qPrintable(text));
        QString quoted;
        JsonScan::appendQuoted(quoted, text);
        // Wrapped in an array because a QJsonDocument holds an array or an object at the top, not
        // a bare string.
        const QJsonDocument doc = QJsonDocument::fromJson(('[' + quoted + ']').toUtf8());
        ASSERT_TRUE(doc.isArray()) << qPrintable(quoted);
        EXPECT_EQ(doc.array().at(0).toString(), text);
        // Non-ASCII travels as it is, never as \u escapes.
        EXPECT_EQ(quoted.count(u"\\u"), text.count(QChar(0x01)) + text.count(QChar(0x1f)));
    }
    QString quoted;
    // A record that is itself JSON becomes one string, with each inner quote escaped.
    JsonScan::appendQuoted(quoted, u"{\"S\":null}");
    EXPECT_EQ(quoted, QStringLiteral(R"("{\"S\":null}")"));
}
