/*
 * Compares two routes from payload to record: ConvertResponse, and the conversion through
 * QJsonDocument that serves as reference. A seeded generator makes payloads, many of them odd or
 * damaged, and each one goes through both routes. The written record and the captured log lines
 * must be the same, so a difference in messages fails as well. A separate call to the flat reader
 * counts how many payloads it handles itself, as agreement would prove little if nearly all were
 * left to QJsonDocument.
 */
#include "platform/log.h"
#include "wire/convert_response.h"
#include "wire/json_writer.h"
#include "wire/reply_records.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <vector>

using namespace wire;

namespace {

/// Payloads near the flat reader's edge: keys in any case, unknown and escaped keys,
/// duplicates, numbers QJsonDocument reads in its own way, escapes, surrogates, nested
/// values, further elements, odd white space, and cut or damaged texts.
class PayloadGenerator
{
public:
    // A seed gives the same mt19937 numbers everywhere, but std::shuffle may use them differently
    // in each standard library, so the payloads can differ between toolchains.
    explicit PayloadGenerator(std::uint32_t seed)
        : random_(seed)
    { }

    template<Record T> QString make()
    {
        static constexpr auto keys = detail::fieldKeys<T>();
        // Mostly distinct fields in a random order, sometimes one twice, plus unknown keys.
        std::vector<std::size_t> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random_);
        QStringList members;
        // Draws 0 to min(keys, 5) + 1 members: a record with one field gets 0 to 2, one with five
        // or more gets 0 to 6.
        for (int n = pick(int(std::min<std::size_t>(keys.size(), 5)) + 2); n > 0; --n) {
            QString name;
            // The test for empty comes first, because back() needs an element; a record may have
            // no fields, or have used them all.
            if (!order.empty() && pick(10) < 8) {
                name = fieldKey(keys[order.back()]);
                // One time in twenty the key stays at the back, so the next field drawn repeats it
                // and the object has a duplicate.
                if (pick(20) != 0)
                    order.pop_back();
            } else {
                name = otherKey();
            }
            members.append(space() + name + space() + QLatin1Char(':') + space() + value() + space());
        }
        const QString object = QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
        QString text = object;
        if (pick(10) < 6) {
            text = QLatin1Char('[') + space() + object;
            if (pick(10) == 0)
                text += pick(2) ? QStringLiteral(",{}") : QStringLiteral(", 5");
            text += space() + QLatin1Char(']');
        }
        text = space() + text + space();
        switch (pick(20)) {
        case 0:
            // The + 1 lets the cut fall at the very end, which changes nothing, while a cut at 0
            // leaves an empty payload.
            text.truncate(pick(int(text.size()) + 1));
            break;
        case 1:
            text.remove(pick(int(text.size()) + 1), 1);
            break;
        case 2:
            // The literal has ten characters; index 10 is its terminating null, so a U+0000 can be
            // inserted too.
            text.insert(pick(int(text.size()) + 1), QChar(u"{}[],:\"\\ 0"[pick(11)]));
            break;
        default:
            break;
        }
        return text;
    }

private:
    // n is a divisor and must be above zero, which is why callers pass a text's size plus one.
    int pick(int n) { return int(random_() % unsigned(n)); }

    QString space()
    {
        // The empty string is listed three times so that half of these draws add nothing.
        static const char16_t *spaces[] = { u"", u"", u"", u" ", u"\n", u"\t\r" };
        static const char16_t *odd[] = { u"\f", u"\u00a0" }; // not JSON white space
        if (pick(40) == 0)
            return QString::fromUtf16(odd[pick(std::size(odd))]);
        return QString::fromUtf16(spaces[pick(std::size(spaces))]);
    }

    QString otherKey()
    {
        // In the raw literals the escapes reach the reader undecoded. The first of them spells
        // Seat once decoded, so raw and decoded key text differ.
        static const char *others[] = { "\"Extra\"", "\"x\"", "\"\"", R"("S\u0065at")", R"("Se\"at")" };
        return QString::fromUtf8(others[pick(std::size(others))]);
    }

    QString fieldKey(std::string_view key)
    {
        QString name = QString::fromLatin1(key.data(), qsizetype(key.size()));
        // Two keys in five change case, so both routes must treat case in field names alike.
        switch (pick(5)) {
        case 0:
            name = name.toLower();
            break;
        case 1:
            name = name.toUpper();
            break;
        default:
            break;
        }
        return QLatin1Char('"') + name + QLatin1Char('"');
    }

    QString value()
    {
        // Values the flat reader takes (some of them read by QJsonDocument in its own way)...
        static const char *plain[] = {
            "0",
            "-0",
            "7",
            "-3",
            "2147483647",
            "2147483648",
            "-2147483649",
            "9223372036854775807",
            "9223372036854775808",
            "-9223372036854775808",
            "-9223372036854775809",
            "9007199254740993",
            "1.5",
            "2.0",
            "1e3",
            "1E2",
            "-0.0",
            "1e-7",
            "0e-400",
            "12345678901234567890123",
            "\"2500\"",
            "\"-12\"",
            "\"\"",
            "\"abc\"",
            R"("a\"b\\c\/")",
            R"("\n\t\b\f\r")",
            R"("\u00e9\u0000")",
            "\"é€\"",
            "\"😀\"",
            "true",
            "false",
            "null",
        };
        // ...and values it leaves to QJsonDocument.
        static const char *odd[] = {
            "1e400",
            "4.9e-324",
            "2.5e-400",
            "01",
            "1.",
            ".5",
            "+1",
            "-",
            "1e",
            R"("\ud83d\ude00")",
            R"("\ud83d")",
            R"("\x")",
            "\"\x01\"",
            "\"unterminated",
            "nul",
            "True",
            "{}",
            "[]",
            "[1,\"2\"]",
            "[null]",
            "{\"a\":[1]}",
        };
        // The share of odd values is kept low because they add up: with six members, about 55% of
        // objects already hold at least one.
        if (pick(8) == 0)
            return QString::fromUtf8(odd[pick(std::size(odd))]);
        return QString::fromUtf8(plain[pick(std::size(plain))]);
    }

    std::mt19937 random_;
};

struct Outcome
{
    // Written records start with a brace, so "none" cannot be mistaken for one.
    QByteArray record; ///< written form, or "none"
    QStringList log;
    bool operator==(const Outcome &) const = default;
};

template<Record T> Outcome outcome(const QString &payload, bool qjsonOnly)
{
    // A capture for each call keeps the log lines of the two routes apart.
    LogCapture log;
    const std::optional<T> record
        = qjsonOnly ? detail::convertResponseWithQJson<T>(payload) : ConvertResponse<T>(payload);
    return { record ? writeRecord(*record) : QByteArray("none"), log.lines() };
}

template<Record T> void checkAgreement(PayloadGenerator &generator, const char *record)
{
    SCOPED_TRACE(record);
    int flat = 0;
    constexpr int kPayloads = 3000;
    for (int i = 0; i < kPayloads; ++i) {
        const QString payload = generator.make<T>();
        const Outcome full = outcome<T>(payload, false);
        const Outcome reference = outcome<T>(payload, true);
        EXPECT_EQ(full.record.toStdString(), reference.record.toStdString()) << payload.toStdString();
        EXPECT_EQ(full.log.join('\n').toStdString(), reference.log.join('\n').toStdString())
            << payload.toStdString();

        std::optional<T> ignored;
        QString why;
        // Any outcome but NotFlat counts as handled, whatever record or message came with it. More
        // than 750 of the 3000 payloads must get there.
        if (!payload.isEmpty()
            && detail::readFlat<T>(QStringView(payload).trimmed(), &ignored, &why)
                != detail::FlatOutcome::NotFlat)
            ++flat;
    }
    // The comparison means something only if the flat reader took a good share.
    EXPECT_GT(flat, kPayloads / 4);
}

TEST(FlatReader, AgreesWithQJsonDocumentOnRandomPayloads)
{
    // The checks share one generator, so adding or moving one changes the payloads of those after
    // it.
    PayloadGenerator generator(31337);
    checkAgreement<Bet>(generator, "Bet");
    checkAgreement<PassCard>(generator, "PassCard");
    checkAgreement<DailyRewardStatusDataResponse>(generator, "DailyRewardStatusDataResponse");
    checkAgreement<VerifyUserResponse>(generator, "VerifyUserResponse");
    checkAgreement<EmptyData>(generator, "EmptyData");
}

} // namespace
