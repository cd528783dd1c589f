#pragma once

#include <QString>

/// @brief The three ways chip amounts are written on screen.
///
/// Pure functions: full form for balances read closely, compact form for small table and
/// lobby labels, decimal form for the daily spin's prize.
namespace ChipFormat {

/// "$" with a "," every three digits: 1234567 → "$1,234,567". Negative amounts get a
/// leading "-" before the "$".
[[nodiscard]] QString ChipsToTxt(qint64 amount);

/// Three significant digits and a magnitude suffix, cut off, never rounded up: "1274999" →
/// "1.27M", "12500000" → "12.5M", "600000000" → "600M". Suffixes: none, "Th", "M", "B",
/// then "T" with every digit above it ("12345678901234567" → "12,345T"). Takes the plain
/// decimal digits of an amount; an empty text gives an empty text.
[[nodiscard]] QString ConvertMillion(const QString &digits);

/// Plain digits below a million, else one decimal at most with "M" or "B", computed in
/// single precision (so 999999999 reads "1000M") and rounded from the shortest decimal form of
/// that float (1050000 reads "1.1M"). The decimal separator is always a point.
[[nodiscard]] QString FormatCoins(qint64 amount);

} // namespace ChipFormat
