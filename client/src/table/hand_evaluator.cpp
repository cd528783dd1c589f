/*
 * Scores a set of card numbers as its best poker hand: one pass counts ranks and suits, then
 * categories are tried from the strongest down, with a plain flush held back until four of a kind
 * and full house are ruled out. The result is a Value, so the other functions rank hands by plain
 * comparison. bestFive scores each choice of five through evaluate, while describe scores hole
 * cards plus board and lets name() put the Value into words. Nothing is kept between calls.
 */
#include "table/hand_evaluator.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <span>

namespace hand {

namespace {

    constexpr int ace = 14;

    // Turns the table's ace-first order into ranks that grow with strength: 0 gives 14 (ace), 1
    // gives 13 (king), 12 gives 2. Expects a card from 0 to 51.
    int rankOf(int card)
    {
        const int index = card % 13;
        return index == 0 ? ace : 14 - index;
    }

    /// The top card of the highest straight in @p present (bit r set for rank r), or 0. An ace
    /// also counts as the one below the two, so A-2-3-4-5 is a straight to the five.
    int straightTop(unsigned present)
    {
        if (present & (1U << ace))
            present |= 1U << 1;
        for (int top = ace; top >= 5; --top) {
            // Five set bits ending at top: for 14 they cover bits 10 to 14, for 5 bits 1 to 5,
            // where bit 1 is the low ace set above.
            const unsigned run = 0x1FU << (top - 4);
            if ((present & run) == run)
                return top;
        }
        return 0;
    }

    /// The ranks present, high to low, each once: at most 13.
    struct Distinct
    {
        std::array<int, 13> ranks {};
        int size = 0;
    };

    /// Fills @p into from place @p at on with the highest ranks of @p distinct that are not
    /// @p skipA or @p skipB.
    void fillKickers(Value &into, int at, const Distinct &distinct, int skipA = 0, int skipB = 0)
    {
        // Runs on to the fifth place if there are ranks enough, so callers whose hand has fewer
        // kickers must zero the rest afterwards. Rank 0 never occurs in distinct, so the default
        // skips leave nothing out.
        for (int i = 0; i < distinct.size; ++i) {
            if (at >= 5)
                return;
            const int r = distinct.ranks[std::size_t(i)];
            if (r != skipA && r != skipB)
                into.ranks[std::size_t(at++)] = r;
        }
    }

    // Indexed by rank, hence the two empty entries for 0 and 1.
    const char *const singular[] = { "", "", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine",
        "Ten", "Jack", "Queen", "King", "Ace" };
    const char *const plural[] = { "", "", "Twos", "Threes", "Fours", "Fives", "Sixes", "Sevens", "Eights",
        "Nines", "Tens", "Jacks", "Queens", "Kings", "Aces" };

    QString one(int rank)
    {
        return QString::fromLatin1(singular[std::clamp(rank, 0, ace)]);
    }

    QString many(int rank)
    {
        return QString::fromLatin1(plural[std::clamp(rank, 0, ace)]);
    }

} // namespace

std::optional<Value> evaluate(const QList<int> &cards)
{
    return evaluateCards(std::span<const int>(cards.constData(), std::size_t(cards.size())));
}

std::optional<Value> evaluateCards(std::span<const int> cards)
{
    // Counts only, no allocation: the all-in odds score millions of boards.
    std::array<int, 15> count {};
    std::array<std::array<int, 15>, 4> suitedCount {};
    std::array<int, 4> suitSize {};
    unsigned present = 0;
    int visible = 0;
    // Suit is card / 13 and rank comes from card % 13, so 25 is suit 1, index 12: the two of
    // diamonds.
    for (const int card : cards) {
        if (card < 0 || card > 51)
            continue;
        const int r = rankOf(card);
        ++count[std::size_t(r)];
        ++suitedCount[std::size_t(card / 13)][std::size_t(r)];
        ++suitSize[std::size_t(card / 13)];
        present |= 1U << r;
        ++visible;
    }
    if (visible == 0)
        return std::nullopt;
    Distinct distinct;
    for (int r = ace; r >= 2; --r)
        if (count[std::size_t(r)] > 0)
            distinct.ranks[std::size_t(distinct.size++)] = r;

    // The best flush (or straight flush) in any suit with five or more cards.
    std::optional<Value> flush;
    for (std::size_t suit = 0; suit < 4; ++suit) {
        if (suitSize[suit] < 5)
            continue;
        unsigned suitedPresent = 0;
        // The straight is sought within one suit only; a flush and a straight made of different
        // cards must not pass as a straight flush.
        for (int r = 2; r <= ace; ++r)
            if (suitedCount[suit][std::size_t(r)] > 0)
                suitedPresent |= 1U << r;
        Value v;
        if (const int top = straightTop(suitedPresent)) {
            v.category = Category::StraightFlush;
            v.ranks[0] = top;
        } else {
            v.category = Category::Flush;
            std::size_t at = 0;
            // Takes the five highest cards of the suit; a suit of A, J, 9, 6, 4, 2 gives 14, 11,
            // 9, 6, 4.
            for (int r = ace; r >= 2 && at < 5; --r)
                for (int n = 0; n < suitedCount[suit][std::size_t(r)] && at < 5; ++n)
                    v.ranks[at++] = r;
        }
        if (!flush || v > *flush)
            flush = v;
    }
    if (flush && flush->category == Category::StraightFlush)
        return flush;

    // The highest rank held four, three and two times (a second set of three counts as a pair).
    int quads = 0;
    int trips = 0;
    int pairHigh = 0;
    int pairLow = 0;
    // Going from ace down makes the first rank found in each group the highest. K K K 9 9 9 2 sets
    // trips to 13 and, as trips is then taken, the nines fall through to pairHigh, giving kings
    // over nines.
    for (int r = ace; r >= 2; --r) {
        const int n = count[std::size_t(r)];
        if (n == 4 && !quads) {
            quads = r;
        } else if (n == 3 && !trips) {
            trips = r;
        } else if (n >= 2) {
            if (!pairHigh)
                pairHigh = r;
            else if (!pairLow)
                pairLow = r;
        }
    }

    Value v;
    if (quads) {
        v.category = Category::FourOfAKind;
        v.ranks[0] = quads;
        // Four cards leave room for one kicker. Without the zeros after it, ranks outside the best
        // five would decide between hands that tie.
        fillKickers(v, 1, distinct, quads);
        std::fill(v.ranks.begin() + 2, v.ranks.end(), 0);
        return v;
    }
    // Full house and flush are tested in this order because a full house beats a flush, and both
    // beat the straight below.
    if (trips && pairHigh) {
        v.category = Category::FullHouse;
        v.ranks = { trips, pairHigh, 0, 0, 0 };
        return v;
    }
    if (flush)
        return flush;
    if (const int top = straightTop(present)) {
        v.category = Category::Straight;
        v.ranks[0] = top;
        return v;
    }
    if (trips) {
        v.category = Category::ThreeOfAKind;
        v.ranks[0] = trips;
        fillKickers(v, 1, distinct, trips);
        std::fill(v.ranks.begin() + 3, v.ranks.end(), 0);
        return v;
    }
    if (pairHigh && pairLow) {
        v.category = Category::TwoPair;
        v.ranks[0] = pairHigh;
        v.ranks[1] = pairLow;
        // A third pair can still give the kicker: K K 9 9 4 4 2 fills 13, 9, 4, because only the
        // two named pairs are skipped.
        fillKickers(v, 2, distinct, pairHigh, pairLow);
        std::fill(v.ranks.begin() + 3, v.ranks.end(), 0);
        return v;
    }
    if (pairHigh) {
        v.category = Category::Pair;
        v.ranks[0] = pairHigh;
        fillKickers(v, 1, distinct, pairHigh);
        // A pair has three kickers, in places 1 to 3.
        v.ranks[4] = 0;
        return v;
    }
    v.category = Category::HighCard;
    fillKickers(v, 0, distinct);
    return v;
}

QList<int> bestFive(const QList<int> &cards)
{
    QList<int> visible;
    for (const int c : cards)
        if (c >= 0 && c <= 51)
            visible.append(c);
    if (visible.size() <= 5)
        return visible;
    // Every choice of five (21 of seven cards) is scored as a hand of its own.
    const auto n = int(visible.size());
    QList<int> best;
    std::optional<Value> bestValue;
    // Each bit of the mask picks one card, so seven cards mean 128 masks, of which 21 have five
    // bits set. The work doubles with each further card.
    for (unsigned mask = 0; mask < (1U << n); ++mask) {
        if (std::popcount(mask) != 5)
            continue;
        QList<int> five;
        for (int i = 0; i < n; ++i)
            if (mask & (1U << i))
                five.append(visible[i]);
        const std::optional<Value> v = evaluate(five);
        // Strictly greater, so among equal hands the first choice met stays.
        if (!bestValue || *v > *bestValue) {
            bestValue = v;
            best = five;
        }
    }
    return best;
}

QString name(const Value &value)
{
    const auto &r = value.ranks;
    switch (value.category) {
    case Category::HighCard:
        return QStringLiteral("High Card, ") + one(r[0]);
    case Category::Pair:
        return QStringLiteral("Pair of ") + many(r[0]);
    case Category::TwoPair:
        return QStringLiteral("Two Pair, %1 and %2").arg(many(r[0]), many(r[1]));
    case Category::ThreeOfAKind:
        return QStringLiteral("Three of a Kind, ") + many(r[0]);
    case Category::Straight:
        return QStringLiteral("Straight, %1 high").arg(one(r[0]));
    case Category::Flush:
        return QStringLiteral("Flush, %1 high").arg(one(r[0]));
    case Category::FullHouse:
        return QStringLiteral("Full House, %1 over %2").arg(many(r[0]), many(r[1]));
    case Category::FourOfAKind:
        return QStringLiteral("Four of a Kind, ") + many(r[0]);
    case Category::StraightFlush:
        // An ace on top can only be 10 to ace here, since A-2-3-4-5 has the top 5.
        return r[0] == ace ? QStringLiteral("Royal Flush")
                           : QStringLiteral("Straight Flush, %1 high").arg(one(r[0]));
    }
    return {};
}

QString describe(const QList<int> &hole, const QList<int> &board)
{
    const auto visible = [](const QList<int> &cards) {
        QList<int> out;
        for (const int c : cards)
            if (c >= 0 && c <= 51)
                out.append(c);
        return out;
    };
    const QList<int> own = visible(hole);
    const QList<int> open = visible(board);
    // Counted after unseen cards are dropped, so one hidden hole card is enough to give no text.
    if (own.size() < 2)
        return {};
    const std::optional<Value> best = evaluate(own + open);
    if (!best)
        return {};
    QString text = name(*best);
    // Values hold ranks, not suits or card numbers: with A K Q J 9 of mixed suits on the board,
    // holding 3 2 gives an equal Value and the mark, while holding a ten makes a straight and does
    // not.
    if (open.size() == 5 && evaluate(open) == best)
        text += QStringLiteral(" (board plays)");
    return text;
}

QString cardName(int value)
{
    if (value < 0 || value > 51)
        return {};
    static const char *const suits[] = { "Clubs", "Diamonds", "Hearts", "Spades" };
    // 51 % 13 is 12 and 51 / 13 is 3, so 51 reads "Two of Spades".
    return one(ace - value % 13) + QStringLiteral(" of ") + QString::fromLatin1(suits[value / 13]);
}

} // namespace hand
