/*
 * Pins the exact JSON text that records and requests produce. The request tests hand a record to
 * request() and compare the resulting event name and text, while the WriteRecord tests call
 * writeRecord() directly. Expected values are literal strings, so a change in key order, spacing
 * or escaping fails here even where the JSON would still mean the same.
 */
#include "wire/json_writer.h"
#include "wire/reply_records.h"
#include "wire/request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace wire;

namespace {

TEST(Requests, AppInfoCarriesTheObjectWithSNull)
{
    // A default EmptyObject holds a null text, which is written as null and not as "".
    const Request r = request<RequestEvent::AppInfo>(EmptyObject {});
    EXPECT_EQ(r.name(), "AppInfo");
    EXPECT_EQ(r.text, R"({"S":null})");
}

TEST(Requests, BetDataKeepsItsKeyOrderWithTextValues)
{
    const Request r = request(BetData { "7", "3" });
    EXPECT_EQ(r.name(), "BET");
    EXPECT_EQ(r.text, R"({"ID":"7","Room":"3"})");
    // Values are positional and the text follows each record's own field order, so Room comes
    // before ID here but after it in BetData.
    EXPECT_EQ(request(RaiseData { "500", "3", "7" }).text, R"({"Raise":"500","Room":"3","ID":"7"})");
}

TEST(Requests, ARecordOfSeveralEventsIsSentWithTheNamedOne)
{
    const GetDailyRewardStatusData data { "a@b.c" };
    EXPECT_EQ(request<RequestEvent::GetDailyReward>(data).name(), "GetDailyReward");
    EXPECT_EQ(request<RequestEvent::GetDailyRewardStatusData>(data).name(), "GetDailyRewardStatusData");
    EXPECT_EQ(request<RequestEvent::UpdatePlayerData>(EmptyObject { "12" }).text, R"({"S":"12"})");
}

TEST(Requests, StartGameAndPlayerDetailsDeviateFromTheOneRecordForm)
{
    EXPECT_EQ(request<RequestEvent::PlayerDetails>(), (Request { RequestEvent::PlayerDetails, "{}" }));
    EXPECT_EQ(request<RequestEvent::StartGame>(), (Request { RequestEvent::StartGame, "{}" }));
    // nullopt means no argument at all, which does not compare equal to the empty object "{}" of
    // the line above.
    EXPECT_EQ(startGameWithoutArgument(), (Request { RequestEvent::StartGame, std::nullopt }));
    EXPECT_EQ(startGameWithoutArgument().name(), "StartGame");
}

TEST(WriteRecord, WritesEveryTypeCompactlyInFieldOrder)
{
    EXPECT_EQ(writeRecord(DailyRewardStatusDataResponse { "success", 3, QList<qint32> { 1, -2 }, true }),
        R"({"Status":"success","Completed":3,"CoinAmounts":[1,-2],"CanClaim":true})");
    EXPECT_EQ(writeRecord(DailyRewardStatusDataResponse { "", 0, QList<qint32> {}, false }),
        R"({"Status":"","Completed":0,"CoinAmounts":[],"CanClaim":false})");
    // Unlike the empty text and list just above, default members are null and must be written as
    // null, so the two states stay distinguishable.
    EXPECT_EQ(writeRecord(DailyRewardStatusDataResponse {}),
        R"({"Status":null,"Completed":0,"CoinAmounts":null,"CanClaim":false})");
    // The literal 2147483648 does not fit a 32-bit int, so the minimum is built by subtraction.
    // Returned and Bet are left out and take their default 0.
    EXPECT_EQ(writeRecord(ChipsUpdate { -2147483647 - 1, std::numeric_limits<qint64>::min() }),
        R"({"Seat":-2147483648,"Chips":-9223372036854775808,"Returned":0,"Bet":0})");
    EXPECT_EQ(writeRecord(CardOpen {}), "{}");
}

TEST(WriteRecord, EscapesTextAsJsonAndKeepsNonAsciiRaw)
{
    struct Case
    {
        const char *what;
        QString text;
        QByteArray json;
    };
    const Case cases[] = {
        { "quote", QStringLiteral("a\"b"), R"("a\"b")" },
        { "backslash", QStringLiteral("a\\b"), R"("a\\b")" },
        { "short escapes", QStringLiteral("\b\f\n\r\t"), R"("\b\f\n\r\t")" },
        { "other control characters", QString(QChar(0)) + QChar(1) + QChar(0x1F), R"("\u0000\u0001\u001f")" },
        { "slash and DEL stay raw", QStringLiteral("/\x7f"), "\"/\x7f\"" },
        { "two-byte UTF-8", QStringLiteral("é"), "\"\xC3\xA9\"" },
        { "three-byte UTF-8", QStringLiteral("€"), "\"\xE2\x82\xAC\"" },
        { "a surrogate pair is one four-byte character", QStringLiteral("😀"), "\"\xF0\x9F\x98\x80\"" },
        { "line and paragraph separators stay raw", QStringLiteral("\u2028\u2029"),
            "\"\xE2\x80\xA8\xE2\x80\xA9\"" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray written = writeRecord(PassCard { c.text });
        EXPECT_EQ(written, "{\"Shuffle\":" + c.json + "}");
        // And any JSON reader gives the text back.
        QJsonParseError error;
        // Parsing back guards against a mistake in the table's own expected bytes.
        const QJsonDocument parsed = QJsonDocument::fromJson(written, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(parsed.object().value("Shuffle").toString(), c.text);
    }
}

TEST(WriteRecord, ReplacesALoneSurrogateSoThatTheOutputStaysUtf8)
{
    // The x keeps the high half D83D and the low half DE00 from forming a pair, so each becomes
    // its own U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(writeRecord(PassCard { QString(QChar(0xD83D)) + QLatin1Char('x') + QChar(0xDE00) }),
        "{\"Shuffle\":\"\xEF\xBF\xBDx\xEF\xBF\xBD\"}");
}

} // namespace
