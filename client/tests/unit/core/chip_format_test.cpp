#include "core/chip_format.h"

#include <gtest/gtest.h>

namespace {

struct FullCase
{
    qint64 amount;
    const char *text;
};

TEST(ChipFormat, FullFormGroupsThousandsBehindADollar)
{
    const FullCase cases[] = {
        { 0, "$0" },
        { 999, "$999" },
        { 100, "$100" },
        { 1000, "$1,000" },
        { 100000, "$100,000" },
        { 1234567, "$1,234,567" },
        { 25000000000, "$25,000,000,000" },
        { std::numeric_limits<qint64>::max(), "$9,223,372,036,854,775,807" },
        { -1234, "-$1,234" },
        { std::numeric_limits<qint64>::min(), "-$9,223,372,036,854,775,808" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ChipFormat::ChipsToTxt(c.amount), QString::fromLatin1(c.text));
    }
}

struct CompactCase
{
    const char *digits;
    const char *text;
};

// Three significant digits, never rounded up: a label is at most 1 % under its amount.
TEST(ChipFormat, CompactFormKeepsThreeSignificantDigitsWithoutRoundingUp)
{
    const CompactCase cases[] = {
        { "", "" },
        { "0", "0" },
        { "999", "999" },
        { "1000", "1Th" },
        { "1009", "1Th" },
        { "1999", "1.99Th" },
        { "12345", "12.3Th" },
        { "123456", "123Th" },
        { "999999", "999Th" },
        { "1000000", "1M" },
        { "1270000", "1.27M" },
        { "1274999", "1.27M" },
        { "1500000", "1.5M" },
        { "1800000", "1.8M" },
        { "2850000", "2.85M" },
        { "12500000", "12.5M" },
        { "17000000", "17M" },
        { "96729396", "96.7M" },
        { "250000000", "250M" },
        { "600000000", "600M" },
        { "1000000000", "1B" },
        { "1500000000", "1.5B" },
        { "999999999999", "999B" },
        { "1000000000000", "1T" },
        { "12345678901234", "12.3T" },
        { "12345678901234567", "12,345T" },
        { "9223372036854775807", "9,223,372T" },
        { "-1500", "-1.5Th" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(ChipFormat::ConvertMillion(QString::fromLatin1(c.digits)), QString::fromLatin1(c.text));
    }
}

// Read back, a compact label is never above its amount and never more than 1 % below it,
// over every magnitude the table shows.
TEST(ChipFormat, CompactFormStaysWithinOnePercentUnderTheAmount)
{
    const auto readBack = [](QString text) {
        static const std::pair<const char *, double> suffixes[]
            = { { "Th", 1e3 }, { "M", 1e6 }, { "B", 1e9 }, { "T", 1e12 } };
        double scale = 1;
        for (const auto &[suffix, value] : suffixes) {
            if (text.endsWith(QLatin1String(suffix))) {
                text.chop(qsizetype(qstrlen(suffix)));
                scale = value;
                break;
            }
        }
        return text.remove(u',').toDouble() * scale;
    };
    // A spread of amounts with awkward digits: each step multiplies by about 1.37.
    for (double amount = 1; amount < 9e15; amount = amount * 1.37 + 7) {
        const auto chips = qint64(amount);
        const double shown = readBack(ChipFormat::ConvertMillion(QString::number(chips)));
        SCOPED_TRACE(chips);
        EXPECT_LE(shown, double(chips) * (1 + 1e-12)); // the read-back's own rounding
        EXPECT_GE(shown, double(chips) * 0.99);
    }
}

TEST(ChipFormat, DecimalFormWorksInSinglePrecision)
{
    const FullCase cases[] = {
        { 500, "500" },
        { 999999, "999999" },
        { 1000000, "1M" },
        { 1500000, "1.5M" },
        { 2340000, "2.3M" },
        { 2250000, "2.3M" }, // a half rounds away from zero, as "0.#" does
        // 1.05f and 2.35f sit just below their halves in binary; "0.#" rounds the shortest
        // decimal that reads back as the same float ("1.05", "2.35"), so they round up.
        { 1050000, "1.1M" },
        { 2350000, "2.4M" },
        { 1049999, "1M" },
        { 999950000, "1000M" }, // 999.95 rounds up into a fourth digit, still "M"
        { 1050000000, "1.1B" },
        { 999999999, "1000M" }, // becomes 1e9 in single precision, below the integer threshold
        { 1000000000, "1B" },
        { 2500000000, "2.5B" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ChipFormat::FormatCoins(c.amount), QString::fromLatin1(c.text));
    }
}

} // namespace
