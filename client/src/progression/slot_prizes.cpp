/*
 * Draws the daily spin's prize and picks the four reel symbols that go with it. GenerateReward()
 * turns a random draw into a prize through prizeTable; the caller passes that prize to
 * GenerateResultSymbols(), which looks up a pattern in symbolTable and fills its gaps at random.
 * Both lookups take the first row that fits, so the order of the rows matters.
 */
#include "progression/slot_prizes.h"

#include "platform/random.h"

#include <algorithm>
#include <optional>

namespace SlotPrizes {

namespace {

    struct PrizeRow
    {
        // Must rise from row to row and end at 99. A prize's chance is the gap to the row before:
        // 64 - 39 = 25 draws in 100.
        int lastDraw; ///< the highest draw of 0 to 99 that wins this prize
        qint64 prize;
    };
    // 40 %, 25 %, 15 %, 10 %, 6 %, 3 % and 1 %.
    constexpr std::array<PrizeRow, 7> prizeTable { {
        { 39, 10'000'000 },
        { 64, 25'000'000 },
        { 79, 50'000'000 },
        { 89, 100'000'000 },
        { 95, 250'000'000 },
        { 98, 500'000'000 },
        { 99, 900'000'000 },
    } };

    // An empty slot stands for a fresh normal symbol.
    using Pattern = std::array<std::optional<Symbol>, 4>;
    struct SymbolRow
    {
        // Must fall from row to row, or a lower bound would catch the larger prizes first.
        qint64 atLeast;
        Pattern reels;
    };
    // Tested from the top; each threshold is an at-least bound.
    const std::array<SymbolRow, 6> symbolTable { {
        { 900'000'000, { Symbol::seven, Symbol::seven, Symbol::seven, Symbol::seven } },
        { 500'000'000, { Symbol::bar, Symbol::bar, Symbol::bar, Symbol::seven } },
        { 250'000'000, { Symbol::ushape, Symbol::ushape, Symbol::ushape, std::nullopt } },
        { 100'000'000, { Symbol::heart, Symbol::heart, Symbol::heart, std::nullopt } },
        { 50'000'000, { Symbol::diamond, Symbol::diamond, std::nullopt, std::nullopt } },
        { 25'000'000, { Symbol::seven, Symbol::seven, Symbol::bar, Symbol::seven } },
    } };

    Symbol randomNormal(Random &random)
    {
        return normalSymbols[std::size_t(random.range(0, qint64(normalSymbols.size()) - 1))];
    }

} // namespace

QString symbolName(Symbol symbol)
{
    switch (symbol) {
    case Symbol::bar:
        return QStringLiteral("bar");
    case Symbol::seven:
        return QStringLiteral("seven");
    case Symbol::ushape:
        return QStringLiteral("ushape");
    case Symbol::apple:
        return QStringLiteral("apple");
    case Symbol::spade:
        return QStringLiteral("spade");
    case Symbol::heart:
        return QStringLiteral("heart");
    case Symbol::diamond:
        return QStringLiteral("diamond");
    case Symbol::club:
        return QStringLiteral("club");
    }
    return {};
}

QString symbolPicture(Symbol symbol)
{
    return QStringLiteral("slots/") + symbolName(symbol) + QStringLiteral(".svg");
}

qint64 prizeForDraw(int r)
{
    // A draw of -5 counts as 0 and wins 10,000,000; 120 counts as 99 and wins 900,000,000.
    const int draw = std::clamp(r, 0, 99);
    // Draw 64 fails the first row (39) and wins 25,000,000 in the second; 65 moves on to
    // 50,000,000.
    for (const PrizeRow &row : prizeTable)
        if (draw <= row.lastDraw)
            return row.prize;
    return prizeTable.back().prize;
}

qint64 GenerateReward(Random &random)
{
    return prizeForDraw(int(random.range(0, 99)));
}

Reels GenerateResultSymbols(qint64 prize, Random &random)
{
    // All four positions start empty, so a 10,000,000 prize, below the lowest bound, shows four
    // random symbols.
    Pattern pattern {};
    for (const SymbolRow &row : symbolTable)
        if (prize >= row.atLeast) {
            pattern = row.reels;
            break;
        }
    Reels reels {};
    // For 100,000,000 the first three reels are hearts and the fourth is drawn, so it may be a
    // heart as well.
    for (std::size_t i = 0; i < reels.size(); ++i)
        reels[i] = pattern[i] ? *pattern[i] : randomNormal(random);
    return reels;
}

} // namespace SlotPrizes
