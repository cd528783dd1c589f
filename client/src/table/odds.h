#pragma once

#include <QList>
#include <QtGlobal>
#include <array>

/// @brief The exact chance of each hand to win or tie once no more betting can change it:
/// every way the board can still fall is dealt out and scored with our own evaluator.
namespace odds {

/// A hand in the count: its server seat and its two hole cards (card values 0 to 51).
struct Hand
{
    qint32 seat = 0;
    std::array<int, 2> cards {};
};

/// How a hand fared over every board counted: won alone, or shared the best hand.
struct Tally
{
    qint32 seat = 0;
    qint64 wins = 0;
    qint64 ties = 0;
    bool operator==(const Tally &) const = default;
};

struct Result
{
    /// The boards dealt out; 1 once the board is complete.
    qint64 boards = 0;
    /// One per hand, in the order given.
    QList<Tally> hands;
    bool operator==(const Result &) const = default;
};

/// How many boards are left to deal out for @p hands on @p board: the count's cost.
[[nodiscard]] qint64 boardsLeft(int hands, int boardCards);

/// Deals out every completion of @p board (0 to 5 cards) from the cards neither it nor a hand
/// holds, and counts each hand's wins and ties. Empty when fewer than two hands are given or a
/// card is out of range or repeated.
[[nodiscard]] Result count(const QList<Hand> &hands, const QList<int> &board);

} // namespace odds
