/*
 * Finds exact hold'em results by trying every board. count() checks the cards, collects those
 * nobody holds, then walks through each combination of missing board cards, scoring all hands on
 * it and adding to their tallies. boardsLeft() works out the number of combinations by formula, so
 * a caller can weigh the cost first.
 */
#include "table/odds.h"

#include "table/hand_evaluator.h"

#include <bitset>

namespace odds {

qint64 boardsLeft(int hands, int boardCards)
{
    const int k = 5 - boardCards;
    qint64 n = 52 - 2 * hands - boardCards;
    qint64 ways = 1;
    // Computes n over k. Two hands on a flop leave n = 45 and k = 2: 45, then 45 * 44 / 2 = 990.
    // Each division is exact because the running value is itself a binomial coefficient. A full
    // board skips the loop and gives 1.
    for (int i = 0; i < k; ++i)
        ways = ways * (n - i) / (i + 1);
    return ways;
}

Result count(const QList<Hand> &hands, const QList<int> &board)
{
    if (hands.size() < 2 || board.size() > 5)
        return {};
    std::bitset<52> used;
    const auto take = [&used](int card) {
        // One test covers both range and repeats, across hands and board alike, since they share
        // the same set.
        if (card < 0 || card > 51 || used[std::size_t(card)])
            return false;
        used.set(std::size_t(card));
        return true;
    };
    for (const Hand &h : hands)
        for (int card : h.cards)
            if (!take(card))
                return {};
    for (int card : board)
        if (!take(card))
            return {};

    QList<int> rest;
    for (int card = 0; card < 52; ++card)
        if (!used[std::size_t(card)])
            rest.append(card);

    Result result;
    for (const Hand &h : hands)
        result.hands.append(Tally { h.seat, 0, 0 });
    const auto n = int(hands.size());
    const int missing = 5 - int(board.size());

    // Seven cards per hand: the two hole cards, then the board as it will stand.
    QList<std::array<int, 7>> seven(n);
    for (int i = 0; i < n; ++i) {
        seven[i][0] = hands[i].cards[0];
        seven[i][1] = hands[i].cards[1];
        for (int b = 0; b < board.size(); ++b)
            seven[i][std::size_t(b) + 2] = board[b];
    }
    QList<hand::Value> values(n);
    std::array<int, 5> pick {};
    const auto score = [&] {
        for (int i = 0; i < n; ++i) {
            for (int m = 0; m < missing; ++m)
                seven[i][std::size_t(board.size()) + 2 + std::size_t(m)] = pick[std::size_t(m)];
            // Dereferenced without a test: by now the seven cards are distinct and within 0 to 51,
            // thanks to take() and rest.
            values[i] = *hand::evaluateCards(std::span<const int>(seven[i]));
        }
        hand::Value best = values[0];
        int atBest = 0;
        for (int i = 0; i < n; ++i) {
            // A better value restarts the count, and the equality test below then counts that hand
            // itself, so one pass finds both the best value and how many share it.
            if (values[i] > best) {
                best = values[i];
                atBest = 0;
            }
            if (values[i] == best)
                ++atBest;
        }
        for (int i = 0; i < n; ++i)
            if (values[i] == best)
                ++(atBest == 1 ? result.hands[i].wins : result.hands[i].ties);
        ++result.boards;
    };

    // Every choice of the missing cards from the rest, in increasing index order.
    std::array<int, 5> index {};
    const auto r = int(rest.size());
    for (int m = 0; m < missing; ++m)
        index[std::size_t(m)] = m;
    // With a full board nothing is missing: score() runs once, m starts at -1 and the loop ends
    // with one board counted.
    while (true) {
        for (int m = 0; m < missing; ++m)
            pick[std::size_t(m)] = rest[index[std::size_t(m)]];
        score();
        int m = missing - 1;
        // Position m can go no higher than r - missing + m. With 45 cards left and two missing,
        // the limits are 43 and 44, so after {0, 44} the first index moves up and the second
        // restarts behind it: {1, 2}.
        while (m >= 0 && index[std::size_t(m)] == r - missing + m)
            --m;
        if (m < 0)
            break;
        ++index[std::size_t(m)];
        for (int j = m + 1; j < missing; ++j)
            index[std::size_t(j)] = index[std::size_t(j - 1)] + 1;
    }
    return result;
}

} // namespace odds
