#pragma once

#include <QList>
#include <QString>
#include <array>
#include <compare>
#include <optional>
#include <span>
#include <tuple>

/// @brief Our own Hold'em hand evaluator: the best five-card hand among up to seven cards,
/// and its name as the table shows it ("Pair of Kings", "Straight, Five high").
///
/// Cards are the table's card values: suit = v / 13 (clubs, diamonds, hearts, spades) and
/// rank index = v % 13 (0 ace, 1 king, ..., 12 two). Values outside 0 to 51 are cards the
/// player cannot see and are left out.
namespace hand {

enum class Category {
    HighCard,
    Pair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
};

/// A hand's strength: the category, then the ranks that decide between two hands of that
/// category, most significant first (2 = deuce ... 14 = ace; a wheel's top card is 5).
/// Unused places are 0, so two values compare as the hands do.
struct Value
{
    Category category = Category::HighCard;
    std::array<int, 5> ranks {};
    bool operator==(const Value &) const = default;
    auto operator<=>(const Value &other) const
    {
        return std::tie(category, ranks) <=> std::tie(other.category, other.ranks);
    }
};

/// The best hand among @p cards (any number; fewer than five give the best partial hand,
/// e.g. a pair from two hole cards). Empty when no card is visible.
[[nodiscard]] std::optional<Value> evaluate(const QList<int> &cards);
/// The same, allocating nothing (the odds score whole boards with it).
[[nodiscard]] std::optional<Value> evaluateCards(std::span<const int> cards);

/// The five cards (fewer when fewer are visible) that make the best hand among @p cards,
/// in the order given; empty when no card is visible. Where several choices make the same
/// hand (one rank in two suits), one of them.
[[nodiscard]] QList<int> bestFive(const QList<int> &cards);

/// The hand's name: "Royal Flush", "Flush, Ace high", "Two Pair, Nines and Fours".
[[nodiscard]] QString name(const Value &value);

/// What the label by the local player's cards says: the name of the best hand of the hole
/// cards with the board, marked "(board plays)" once five board cards are out and the hole
/// cards add nothing to the board's own hand. Empty when the hole cards are not known.
[[nodiscard]] QString describe(const QList<int> &hole, const QList<int> &board);

/// A card as it is read out: "Ace of Spades", "Two of Clubs"; empty outside 0 to 51.
[[nodiscard]] QString cardName(int value);

} // namespace hand
