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

/// The leading group of digits and a magnitude suffix, never rounded: "1999999" → "1M".
/// Suffixes: none, "Th", "M", "B", then "T" for anything larger. Takes the plain decimal
/// digits of an amount; an empty text gives an empty text.
[[nodiscard]] QString ConvertMillion(const QString &digits);

/// Plain digits below a million, else one decimal at most with "M" or "B", computed in
/// single precision (so 999999999 reads "1000M") and rounded from the shortest decimal form of
/// that float (1050000 reads "1.1M"). The decimal separator is always a point.
[[nodiscard]] QString FormatCoins(qint64 amount);

} // namespace ChipFormat
