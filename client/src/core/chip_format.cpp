#include "core/chip_format.h"

#include <cmath>

namespace ChipFormat {

namespace {

    // Splits a leading minus sign off, so grouping only ever sees digits.
    std::pair<QStringView, QStringView> splitSign(QStringView text)
    {
        if (text.startsWith(u'-'))
            return { text.first(1), text.sliced(1) };
        return { QStringView(), text };
    }

} // namespace

QString ChipsToTxt(qint64 amount)
{
    const QString plain = QString::number(amount);
    const auto [sign, digits] = splitSign(plain);

    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    int inGroup = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        grouped.prepend(digits[i]);
        if (++inGroup == 3 && i > 0) {
            grouped.prepend(u',');
            inGroup = 0;
        }
    }
    return sign.toString() + QLatin1Char('$') + grouped;
}

QString ConvertMillion(const QString &text)
{
    const auto [sign, digits] = splitSign(text);
    if (digits.isEmpty())
        return text;

    // The leading group is what remains once whole groups of three are dropped from the
    // right; the dropped digits are cut off, never rounded.
    const qsizetype leading = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    const qsizetype dropped = (digits.size() - leading) / 3;

    static constexpr QStringView suffixes[] = { u"", u"Th", u"M", u"B", u"T" };
    return sign.toString() + digits.first(leading).toString()
        + suffixes[std::min<qsizetype>(dropped, 4)].toString();
}

QString FormatCoins(qint64 amount)
{
    const auto decimal = [](qint64 value, float divisor, QChar suffix) {
        const float scaled = static_cast<float>(value) / divisor;
        // "0.#": one decimal at most, halves rounded away from zero.
        QString text = QString::number(std::round(double(scaled) * 10.0) / 10.0, 'f', 1);
        if (text.endsWith(QLatin1String(".0")))
            text.chop(2);
        return text + suffix;
    };
    if (amount >= 1'000'000'000)
        return decimal(amount, 1'000'000'000.0f, u'B');
    if (amount >= 1'000'000)
        return decimal(amount, 1'000'000.0f, u'M');
    return QString::number(amount);
}

} // namespace ChipFormat
