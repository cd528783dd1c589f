/*
 * Checks how a received JSON payload becomes a typed record, and what is logged when it can't.
 * Each row of kCases names a record type, a payload, the expected record in written form and the
 * expected error lines. One test runs the whole table through both reading paths, so the two can't
 * drift apart in results or in log wording. A last test calls readRecord() directly, to show that
 * it reports a reason but leaves logging to its caller.
 */
#include "platform/log.h"
#include "wire/convert_response.h"
#include "wire/json_writer.h"
#include "wire/reply_records.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace wire;

// Readable failures: gtest finds this by argument-dependent lookup.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Full goes through ConvertResponse(), QJsonOnly straight to the QJsonDocument reader, which the
// full path could otherwise hide by answering first.
enum class Path { Full, QJsonOnly };

/// The record that ConvertResponse<T> gives, in its written form (so one table can hold
/// every record type), or nothing; by the full path (flat reader first) or by QJsonDocument
/// alone.
template<typename T> std::optional<QByteArray> convertAndWrite(const QString &payload, Path path)
{
    const std::optional<T> record
        = path == Path::Full ? ConvertResponse<T>(payload) : detail::convertResponseWithQJson<T>(payload);
    // The explicit std::optional gives both branches a common type. nullopt stays distinct from a
    // record without fields, which is written as "{}".
    return record ? std::optional(writeRecord(*record)) : std::nullopt;
}

// One row of the table. Nothing in it depends on the record type, since convert has already bound
// that.
struct Case
{
    const char *what;
    // Points to an instance of convertAndWrite, whose signature is the same for every T because
    // the record comes back as bytes.
    std::optional<QByteArray> (*convert)(const QString &, Path);
    QString payload;
    std::optional<QByteArray> record; ///< written form of the expected record, or none
    // Empty when nothing may be logged, which also holds for some rows without a record, such as
    // an empty array.
    QStringList errors; ///< exact error log lines
};

// Builds the one log line expected for a failed payload. The json argument is the text as logged,
// not as received: surrounding white space is gone, so "  not json " is expected as "not json" and
// a payload of three spaces as "".
QString parseFailure(const QString &why, const QString &json)
{
    return QStringLiteral("Failed to parse JSON: ") + why + QStringLiteral("\nJSON: ") + json;
}

// The written form of a VerifyUserResponse in which no field was filled: numbers are 0, texts and
// arrays null. It must stay above kCases, whose initializer reads it, because objects in one
// source file are initialized in order of definition.
const QByteArray kDefaultVerifyUser
    = R"({"Status":null,"Email":null,"Name":null,"Chips":0,"Level":0,"Xp":0,)"
      R"("Vip":null,"Id":0,"Avatar":0,"Frame":0,"Cash":0,"Guest":null,)"
      R"("Referral_code":null,"Mobile":null,"VerifyMobile":null,"Bonus":0,)"
      R"("RegValue":null,"ImageUrl":null,"Password":null,"ReferByFriends":null,)"
      R"("OwnAvatars":null,"OwnFrames":null})";

// The written form of a PlayerData with ID 5 and defaults elsewhere, except for the three parts
// passed in. These are inserted as raw JSON, so "null" stands for an absent array and "[]" for an
// empty one.
QByteArray playerData(const QByteArray &chips, const QByteArray &ownAvatars, const QByteArray &ownFrames)
{
    return R"({"ID":5,"Name":null,"Email":null,"Avatar":0,"OwnAvatars":)" + ownAvatars
        + R"(,"Frame":0,"OwnFrames":)" + ownFrames + R"(,"Chips":)" + chips
        + R"(,"Cash":0,"Level":0,"Xp":0,"Vip":null,"Status":null,"Guest":null,"Referby_friends":null,)"
          R"("Mobile":null,"Verify_mobile":null,"Bonus":0,"Referral_code":null,"RegValue":null,"ImageUrl":null})";
}

// Takes its text by value because QByteArray::replace() edits in place; the shared default stays
// intact and calls can be nested. Every occurrence is replaced, so from should include the quoted
// key to match one field only.
QByteArray replace(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

// Rows pair a rule with its boundary. Seat accepts 2.0 but not 2.5, and 2147483647 fits an int32
// field while 2147483648 fails. Some expected messages follow from the reading order or number
// format: with {"Chips":null,"BetAmount":"x"} the error names BetAmount, first in the record
// though second in the payload. The int64 overflow is reported as 9223372036854776000, the
// shortest digits of the nearest double, while the quoted JSON keeps 9223372036854775808. Where a
// password is present, the expected log line holds the masked payload.
const Case kCases[] = {
    { "a typical BET", &convertAndWrite<Bet>, R"([{"BetAmount":120000,"Seat":2,"Chips":4880000}])",
        R"({"BetAmount":120000,"Seat":2,"Chips":4880000})", {} },
    { "lower-case keys fill their fields", &convertAndWrite<VerifyUserResponse>,
        R"([{"status":"yes","email":"a@b.c","OWNFRAMES":[1]}])",
        replace(replace(replace(kDefaultVerifyUser, R"("Status":null)", R"("Status":"yes")"),
                    R"("Email":null)", R"("Email":"a@b.c")"),
            R"("OwnFrames":null)", R"("OwnFrames":[1])"),
        {} },
    { "the exact key wins over a case variant", &convertAndWrite<Fold>, R"({"seat":1,"Seat":2,"SEAT":3})",
        R"({"Seat":2})", {} },
    { "OwnFrames absent stays absent", &convertAndWrite<PlayerData>, R"([{"ID":5,"OwnAvatars":[0,3]}])",
        playerData("0", "[0,3]", "null"), {} },
    { "Chips as a text of digits", &convertAndWrite<PlayerData>,
        R"([{"ID":"5","Chips":"2500","OwnFrames":[]}])", playerData("2500", "null", "[]"), {} },
    { "Seat null fails the record", &convertAndWrite<Bet>, R"([{"BetAmount":100,"Seat":null,"Chips":5}])",
        std::nullopt,
        { parseFailure(
            "field Seat: null is not a number", R"([{"BetAmount":100,"Seat":null,"Chips":5}])") } },
    { "an extra key is ignored, whatever its value", &convertAndWrite<Fold>,
        R"([{"Seat":3,"Extra":{"x":[1,null]},"More":null}])", R"({"Seat":3})", {} },
    { "an empty array gives no record and no log", &convertAndWrite<Bet>, "[]", std::nullopt, {} },
    { "an empty array with spaces", &convertAndWrite<Bet>, " [ ] ", std::nullopt, {} },
    { "two empty objects: the first, with defaults", &convertAndWrite<Bet>, "[{},{}]",
        R"({"BetAmount":0,"Seat":0,"Chips":0})", {} },
    { "only the first element is read", &convertAndWrite<Fold>, R"([{"Seat":1},{"Seat":null},7])",
        R"({"Seat":1})", {} },
    { "an object padded with white space", &convertAndWrite<Fold>, " \n\t{\"Seat\":4}  \r\n", R"({"Seat":4})",
        {} },
    { "not JSON", &convertAndWrite<Fold>, "  not json ", std::nullopt,
        { parseFailure("illegal value", "not json") } },
    { "an empty text", &convertAndWrite<Fold>, "", std::nullopt, { "SocketIOResponse JSON is empty!" } },
    { "a null text", &convertAndWrite<Fold>, QString(), std::nullopt, { "SocketIOResponse JSON is empty!" } },
    { "white space only is not empty: it fails to parse", &convertAndWrite<Fold>, "   ", std::nullopt,
        { parseFailure("illegal value", "") } },
    { "a cut-off array", &convertAndWrite<Fold>, R"([{"Seat":1})", std::nullopt,
        { parseFailure("unterminated array", R"([{"Seat":1})") } },
    { "the first element is not an object", &convertAndWrite<Fold>, "[5,{}]", std::nullopt,
        { parseFailure("the first element is not an object", "[5,{}]") } },
    { "a null first element", &convertAndWrite<Fold>, "[null]", std::nullopt,
        { parseFailure("the first element is not an object", "[null]") } },
    { "a number gives its decimal text", &convertAndWrite<PassCard>, R"({"Shuffle":12})",
        R"({"Shuffle":"12"})", {} },
    { "a fraction gives its shortest text", &convertAndWrite<PassCard>, R"({"Shuffle":-1.5e-7})",
        R"({"Shuffle":"-1.5e-07"})", {} },
    { "null and empty text stay distinct", &convertAndWrite<AppInfoDataResponse>,
        R"({"Version":null,"UpdateURL":""})", R"({"Version":null,"UpdateURL":""})", {} },
    { "an object for a text fails", &convertAndWrite<PassCard>, R"({"Shuffle":{}})", std::nullopt,
        { parseFailure("field Shuffle: an object is not text", R"({"Shuffle":{}})") } },
    { "an array for a text fails", &convertAndWrite<PassCard>, R"({"Shuffle":["1"]})", std::nullopt,
        { parseFailure("field Shuffle: an array is not text", R"({"Shuffle":["1"]})") } },
    { "a negative text of digits", &convertAndWrite<Fold>, R"({"Seat":"-3"})", R"({"Seat":-3})", {} },
    { "a text that is not a number fails", &convertAndWrite<Fold>, R"({"Seat":"7a"})", std::nullopt,
        { parseFailure(R"(field Seat: text "7a" is not a number)", R"({"Seat":"7a"})") } },
    { "an empty text for a number fails", &convertAndWrite<Fold>, R"({"Seat":""})", std::nullopt,
        { parseFailure(R"(field Seat: text "" is not a number)", R"({"Seat":""})") } },
    { "an array for a number fails", &convertAndWrite<Fold>, R"({"Seat":[1]})", std::nullopt,
        { parseFailure("field Seat: an array is not a number", R"({"Seat":[1]})") } },
    { "true for a number fails", &convertAndWrite<Fold>, R"({"Seat":true})", std::nullopt,
        { parseFailure("field Seat: true is not a number", R"({"Seat":true})") } },
    { "a fraction for a number fails", &convertAndWrite<Fold>, R"({"Seat":2.5})", std::nullopt,
        { parseFailure("field Seat: 2.5 is not a whole number", R"({"Seat":2.5})") } },
    { "a whole number written with a fraction or exponent", &convertAndWrite<Bet>,
        R"({"Seat":2.0,"Chips":1e3})", R"({"BetAmount":0,"Seat":2,"Chips":1000})", {} },
    { "int32 overflow fails", &convertAndWrite<Fold>, R"({"Seat":2147483648})", std::nullopt,
        { parseFailure("field Seat: 2147483648 is out of range for int32", R"({"Seat":2147483648})") } },
    { "int32 overflow as text fails", &convertAndWrite<Fold>, R"({"Seat":"-2147483649"})", std::nullopt,
        { parseFailure(
            R"(field Seat: text "-2147483649" is out of range for int32)", R"({"Seat":"-2147483649"})") } },
    { "int32 bounds", &convertAndWrite<CurrPlay>, R"({"Timer":2147483647,"CurrentSeat":"-2147483648"})",
        R"({"Timer":2147483647,"CurrentSeat":-2147483648,"TimeBank":0})", {} },
    { "int64 takes what int32 cannot", &convertAndWrite<ChipsUpdate>,
        R"({"Seat":1,"Chips":"9223372036854775807"})",
        R"({"Seat":1,"Chips":9223372036854775807,"Returned":0,"Bet":0})", {} },
    { "int64 overflow fails", &convertAndWrite<ChipsUpdate>, R"({"Chips":9223372036854775808})", std::nullopt,
        { parseFailure("field Chips: 9223372036854776000 is out of range for int64",
            R"({"Chips":9223372036854775808})") } },
    { "bool and arrays, digits inside arrays", &convertAndWrite<DailyRewardStatusDataResponse>,
        R"([{"Status":"success","Completed":2,"CoinAmounts":[100,"200"],"CanClaim":true}])",
        R"({"Status":"success","Completed":2,"CoinAmounts":[100,200],"CanClaim":true})", {} },
    { "null for a bool fails", &convertAndWrite<DailyRewardStatusDataResponse>, R"({"CanClaim":null})",
        std::nullopt, { parseFailure("field CanClaim: null is not true or false", R"({"CanClaim":null})") } },
    { "an array element that is not a number fails", &convertAndWrite<DailyRewardStatusDataResponse>,
        R"({"CoinAmounts":[1,null]})", std::nullopt,
        { parseFailure(
            "field CoinAmounts: element 1: null is not a number", R"({"CoinAmounts":[1,null]})") } },
    { "a text for an array fails", &convertAndWrite<DailyRewardStatusDataResponse>,
        R"({"CoinAmounts":"1,2"})", std::nullopt,
        { parseFailure(R"(field CoinAmounts: text "1,2" is not an array)", R"({"CoinAmounts":"1,2"})") } },
    { "the first failing field in field order is named", &convertAndWrite<Bet>,
        R"({"Chips":null,"BetAmount":"x"})", std::nullopt,
        { parseFailure(
            R"(field BetAmount: text "x" is not a number)", R"({"Chips":null,"BetAmount":"x"})") } },
    { "a failure never logs a password", &convertAndWrite<VerifyUserResponse>,
        R"([{"Status":"yes","Password":"s3cret","Chips":"lots"}])", std::nullopt,
        { parseFailure(R"(field Chips: text "lots" is not a number)",
            R"([{"Status":"yes","Password":"********","Chips":"lots"}])") } },
    { "a record without fields reads any object", &convertAndWrite<EmptyData>, R"([{"Anything":1}])", "{}",
        {} },
};

// Both paths: the flat reader and QJsonDocument must give the same records and log lines.
TEST(ConvertResponse, FollowsTheReadingRulesOnEveryEdgeCase)
{
    // The path is the outer loop, so every row runs once per path against the same expectations; a
    // row can't be given a different result for one of them.
    for (const Path path : { Path::Full, Path::QJsonOnly })
        for (const Case &c : kCases) {
            // Both traces appear in a failure message, which would otherwise point to the same
            // line for every row.
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(path == Path::Full ? "full path" : "QJsonDocument only");
            // Created anew for each row, so that lines logged by an earlier row don't count
            // against this one.
            LogCapture log;
            // The conversion has to run before the log is looked at. Comparing optionals also
            // tells a missing record from an unexpected one.
            EXPECT_EQ(c.convert(c.payload, path), c.record);
            EXPECT_EQ(log.lines(LogLevel::Error), c.errors);
            // Counts lines without a level filter. As the errors already match, any extra line,
            // such as a warning, makes the totals differ.
            EXPECT_EQ(log.lines().size(), c.errors.size());
        }
}

TEST(ReadRecord, ReportsWhyWithoutLogging)
{
    LogCapture log;
    QString why;
    // object() returns a value of its own, so it outlives the temporary document it came from.
    const auto object = QJsonDocument::fromJson(R"({"Seat":null})").object();
    EXPECT_EQ(readRecord<Fold>(object, &why), std::nullopt);
    // The same reason that the table expects after "Failed to parse JSON: " for a null Seat, here
    // without the prefix and the quoted payload.
    EXPECT_EQ(why, "field Seat: null is not a number");
    // Checks all levels, not just errors, since the caller decides whether a failure is worth a
    // log line.
    EXPECT_TRUE(log.lines().isEmpty());
}

} // namespace
