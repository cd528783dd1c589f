#pragma once

#include <QString>
#include <array>
#include <cstdint>

class Random;

/// @brief The daily mega spin's prize table and the reel symbols that show each prize.
namespace SlotPrizes {

/// The eight reel symbols, in the order of the panel's `allSymbols`.
enum class Symbol { bar, seven, ushape, apple, spade, heart, diamond, club };

inline constexpr std::array<Symbol, 8> allSymbols { Symbol::bar, Symbol::seven, Symbol::ushape, Symbol::apple,
    Symbol::spade, Symbol::heart, Symbol::diamond, Symbol::club };
/// The symbols drawn for filler positions, each with the same chance.
inline constexpr std::array<Symbol, 5> normalSymbols { Symbol::apple, Symbol::spade, Symbol::heart,
    Symbol::diamond, Symbol::club };

/// A prize at or above this plays the big-win effect.
inline constexpr qint64 bigWinPrize = 500'000'000;

using Reels = std::array<Symbol, 4>;

[[nodiscard]] QString symbolName(Symbol symbol);
/// The symbol's picture in the asset catalogue ("slots/seven.svg").
[[nodiscard]] QString symbolPicture(Symbol symbol);

/// The prize of a draw @p r from 0 to 99 (values outside are clamped).
[[nodiscard]] qint64 prizeForDraw(int r);
/// Draws the prize: r uniform from 0 to 99, looked up in the table.
[[nodiscard]] qint64 GenerateReward(Random &random);
/// The four result symbols for @p prize; filler positions are fresh normal symbols.
[[nodiscard]] Reels GenerateResultSymbols(qint64 prize, Random &random);
[[nodiscard]] inline bool isBigWin(qint64 prize)
{
    return prize >= bigWinPrize;
}

} // namespace SlotPrizes
