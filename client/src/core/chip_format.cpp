#include "core/chip_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

namespace ChipFormat {

namespace {

    // Splits a leading minus sign off, so grouping only ever sees digits.
    std::pair<QStringView, QStringView> splitSign(QStringView text)
    {
        if (text.startsWith(u'-'))
            return { text.first(1), text.sliced(1) };
        return { QStringView(), text };
    }

    // "0.#" on a float: at most one decimal, a half rounded away from zero, no point when
    // the decimal is 0. The rounding works on the shortest decimal that reads back as the
    // same float, not on its exact binary value: 1.05f is 1.04999995... in binary but
    // "1.05" in shortest form, and a player reading "1,050,000" expects "1.1M".
    QString roundToTenths(float value)
    {
        std::array<char, 64> buffer {};
        const auto [end, error] = std::to_chars(
            buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::fixed);
        if (error != std::errc())
            return QString::number(double(value), 'f', 1);
        const std::string_view shortest(buffer.data(), size_t(end - buffer.data()));
        const size_t point = shortest.find('.');
        const std::string_view whole = shortest.substr(0, point);
        const std::string_view fraction
            = point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1);

        // Tenths as one integer, so a carry (9.96 -> 10) needs no special case.
        qint64 tenths = 0;
        for (const char digit : whole)
            tenths = tenths * 10 + (digit - '0');
        tenths = tenths * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
        if (fraction.size() > 1 && fraction[1] >= '5')
            ++tenths;

        QString text = QString::number(tenths / 10);
        if (tenths % 10 != 0)
            text += QLatin1Char('.') + QString::number(tenths % 10);
        return std::signbit(value) && tenths != 0 ? QLatin1Char('-') + text : text;
    }

} // namespace

QString ChipsToTxt(qint64 amount)
{
    // Written from the right into a buffer that holds the longest amount (19 digits, 6
    // separators, "$" and "-"), so the text is allocated once: table labels change on every
    // action.
    std::array<char16_t, 32> buffer {};
    char16_t *const end = buffer.data() + buffer.size();
    char16_t *at = end;
    quint64 magnitude = amount < 0 ? 0 - quint64(amount) : quint64(amount);
    int inGroup = 0;
    do {
        if (inGroup == 3) {
            *--at = u',';
            inGroup = 0;
        }
        *--at = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    *--at = u'$';
    if (amount < 0)
        *--at = u'-';
    return QStringView(at, end).toString();
}

QString ConvertMillion(const QString &text)
{
    const auto [sign, digits] = splitSign(text);
    if (digits.isEmpty())
        return text;

    // The leading group is what remains once whole groups of three are dropped from the
    // right. Below the trillions, the next digits follow as decimals up to three
    // significant digits, so a label is never more than 1 % under the amount it stands for
    // ("1274999" is "1.27M", not "1M"); the rest is cut off, never rounded up, and trailing
    // zeros go ("1500000" is "1.5M"). From the trillions on, every digit above the
    // trillions stays, grouped: "T" is the largest suffix.
    static constexpr QStringView suffixes[] = { u"", u"Th", u"M", u"B", u"T" };
    constexpr qsizetype largest = std::size(suffixes) - 1;
    const qsizetype groups = (digits.size() - 1) / 3;
    const qsizetype dropped = std::min(groups, largest);
    const qsizetype whole = digits.size() - dropped * 3;

    QString out;
    out.reserve(sign.size() + whole + whole / 3 + 4);
    out.append(sign);
    for (qsizetype i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            out.append(u',');
        out.append(digits[i]);
    }
    if (whole < 3 && dropped > 0) {
        QStringView decimals = digits.sliced(whole, 3 - whole);
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        if (!decimals.isEmpty()) {
            out.append(u'.');
            out.append(decimals);
        }
    }
    out.append(suffixes[dropped]);
    return out;
}

QString FormatCoins(qint64 amount)
{
    const auto decimal = [](qint64 value, float divisor, QChar suffix) {
        return roundToTenths(static_cast<float>(value) / divisor) + suffix;
    };
    if (amount >= 1'000'000'000)
        return decimal(amount, 1'000'000'000.0f, u'B');
    if (amount >= 1'000'000)
        return decimal(amount, 1'000'000.0f, u'M');
    return QString::number(amount);
}

} // namespace ChipFormat
