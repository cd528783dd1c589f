/*
 * Turns kept hands into JSON lines. document() calls hand() for each record, and hand() lists the
 * players, replays blinds and actions through a Rounds object, then groups the winners by pot.
 * Rounds remembers what each seat has bet on the open street, which is how it names a wager, while
 * hand() keeps running stacks to spot a blind that takes a player's last chips. Streets have to be
 * opened in order, and the last one flushed before the rounds are read.
 */
#include "table/open_hand_history.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <algorithm>

namespace OpenHandHistory {

namespace {

    // Indexed by street number, so the order has to match HandRecord's street constants.
    const char *const streetNames[] = { "Preflop", "Flop", "Turn", "River", "Showdown" };

    // Players are numbered by seat, 1 to 5, in every part of a hand.
    int playerId(qint32 seat)
    {
        return seat + 1;
    }

    QJsonArray cardsOf(const QList<int> &values)
    {
        QJsonArray out;
        // Unseen cards are dropped rather than written as blanks, so the array can be shorter than
        // the input.
        for (const int v : values)
            if (const QString c = card(v); !c.isEmpty())
                out.append(c);
        return out;
    }

    /// Numbers the actions of a hand as they happen and names each by what it did to the
    /// street's bet: the format tells a call, a bet and a raise apart, where the table's
    /// events tell only "BET" (a call or a bet), "RAISE" and "ALLIN".
    class Rounds
    {
    public:
        QJsonArray rounds;

        void open(int street, const QList<int> &cards)
        {
            // Opening a street closes the one before it. Bets start again from zero, but number_
            // runs on, so action numbers stay unique through the whole hand.
            flush();
            street_ = street;
            cards_ = cards;
            bets_.clear();
            high_ = 0;
        }
        void add(const char *action, qint32 seat, qint64 amount, bool allIn, const QList<int> &cards = {})
        {
            // Amounts are stored as doubles, which hold whole chips exactly up to 2^53.
            QJsonObject a { { QStringLiteral("action_number"), ++number_ },
                { QStringLiteral("player_id"), playerId(seat) },
                { QStringLiteral("action"), QLatin1String(action) },
                { QStringLiteral("amount"), double(amount) }, { QStringLiteral("is_allin"), allIn } };
            if (!cards.isEmpty())
                a.insert(QStringLiteral("cards"), cardsOf(cards));
            actions_.append(a);
        }
        /// Chips @p added to the street's bet by @p seat: named a call, a bet or a raise.
        void wager(qint32 seat, qint64 added, bool allIn)
        {
            const qint64 before = bets_.value(seat);
            const qint64 after = before + added;
            // Compares the seat's total for the street, not the chips just added. Against a high
            // bet of 100, a seat with 20 in calls by adding 80 and raises by adding 280. An all-in
            // that stays below the high bet is a call too. Before the flop the blinds already
            // count as a bet, so the name there is never "Bet".
            const char *name = after <= high_                  ? "Call"
                : high_ == 0 && street_ != HandRecord::Preflop ? "Bet"
                                                               : "Raise";
            bets_[seat] = after;
            high_ = std::max(high_, after);
            add(name, seat, added, allIn);
        }
        void post(const char *name, qint32 seat, qint64 amount, bool allIn)
        {
            // The post counts towards the street's bet: a small blind of 50 that adds 50 against a
            // big blind of 100 reaches 100 and is named a call.
            bets_[seat] = amount;
            // Taking the maximum keeps the small blind as the bet to match when a short big blind
            // posts less than it.
            high_ = std::max(high_, amount);
            add(name, seat, amount, allIn);
        }
        void flush()
        {
            // A street of -1 means no round is open, so the first open() and a repeated flush()
            // write nothing.
            if (street_ < 0)
                return;
            // The id is the number of rounds already written, so the first round gets 0.
            QJsonObject round { { QStringLiteral("id"), int(rounds.size()) },
                { QStringLiteral("street"), QLatin1String(streetNames[street_]) },
                { QStringLiteral("actions"), actions_ } };
            if (!cards_.isEmpty())
                round.insert(QStringLiteral("cards"), cardsOf(cards_));
            rounds.append(round);
            actions_ = {};
            street_ = -1;
        }

    private:
        int street_ = -1;
        QList<int> cards_;
        QJsonArray actions_;
        QHash<qint32, qint64> bets_;
        qint64 high_ = 0;
        int number_ = 0;
    };

} // namespace

QString card(int value)
{
    if (value < 0 || value > 51)
        return {};
    static const char ranks[] = "AKQJT98765432";
    static const char suits[] = "cdhs";
    // Ranks run from ace down to two within each suit. Value 16 gives rank index 3 and suit index
    // 1, "Jd"; 51 gives "2s".
    return QString(QLatin1Char(ranks[value % 13])) + QLatin1Char(suits[value / 13]);
}

QJsonObject hand(const HandRecord &hand, const QString &clientVersion)
{
    QHash<qint32, qint64> stacks;
    QJsonArray players;
    for (const HandRecord::Player &p : hand.players) {
        stacks[p.seat] = p.startStack;
        // A seat listed only because its cards were shown has no name of its own, hence the lookup
        // through nameOf().
        players.append(QJsonObject { { QStringLiteral("id"), playerId(p.seat) },
            { QStringLiteral("seat"), playerId(p.seat) },
            { QStringLiteral("name"), p.name.isEmpty() ? hand.nameOf(p.seat) : p.name },
            { QStringLiteral("starting_stack"), double(p.startStack) },
            { QStringLiteral("is_sitting_out"), false } });
    }

    Rounds rounds;
    rounds.open(HandRecord::Preflop, {});
    rounds.add("Dealt Cards", hand.seat, 0, false, hand.ownCards);
    const auto post = [&](const char *name, qint32 seat, qint64 amount) {
        // A blind whose seat is unset or not among the players is left out; otherwise the stack
        // entry created here would belong to nobody in the list.
        if (seat < 0 || !stacks.contains(seat))
            return;
        stacks[seat] -= amount;
        // Judged after the subtraction: a stack of 40 posting 40 is all in.
        rounds.post(name, seat, amount, stacks[seat] == 0);
    };
    post("Post SB", hand.smallBlindSeat, hand.smallBlindPost);
    post("Post BB", hand.bigBlindSeat, hand.bigBlindPost);
    int street = HandRecord::Preflop;
    // Where each street's cards begin on the board, by street number: the flop takes three from 0,
    // the turn one from 3, the river one from 4.
    const int boardStarts[] = { 0, 0, 3, 4, 5 };
    const auto openStreet = [&](int next) {
        // Opens every street in between, so going from preflop straight to the river still writes
        // the flop and the turn. If the street is already open nothing happens, and its actions
        // stay in one round.
        while (street < next && street < HandRecord::River) {
            ++street;
            rounds.open(street, hand.board.mid(boardStarts[street], street == HandRecord::Flop ? 3 : 1));
        }
    };
    for (const HandRecord::Action &a : hand.actions) {
        // Showdown is capped at the river here because its round is opened further down, and only
        // when cards were shown.
        openStreet(std::min(a.street, int(HandRecord::River)));
        switch (a.kind) {
        case TableActionKind::Fold:
            rounds.add("Fold", a.seat, 0, false);
            break;
        case TableActionKind::Check:
            rounds.add("Check", a.seat, 0, false);
            break;
        // The remaining kinds are all wagers. Their name comes from the chips, while the all-in
        // mark comes from the recorded kind.
        default:
            stacks[a.seat] -= a.added;
            rounds.wager(a.seat, a.added, a.kind == TableActionKind::AllIn);
        }
    }
    // Streets that opened after the last action (everyone all in) still show their cards.
    const int lastStreet = hand.board.size() >= 5 ? HandRecord::River
        : hand.board.size() == 4                  ? HandRecord::Turn
        : hand.board.size() >= 3                  ? HandRecord::Flop
                                                  : HandRecord::Preflop;
    openStreet(lastStreet);
    // A hand won by folds, with no cards shown, gets no showdown round.
    bool showdown = false;
    for (const HandRecord::Player &p : hand.players)
        showdown = showdown || (p.shown && p.cards.size() == 2);
    if (showdown) {
        rounds.open(HandRecord::Showdown, {});
        for (const HandRecord::Player &p : hand.players)
            if (p.shown && p.cards.size() == 2)
                rounds.add("Shows Cards", p.seat, 0, false, p.cards);
    }
    // open() writes only the round before it, so without this the last one would be missing.
    rounds.flush();

    // The map sorts by pot number, which sets the order in the output. It holds pointers into
    // hand.winners, so that list must not change while they are used.
    QMap<qint32, QList<const HandRecord::Winner *>> byPot;
    for (const HandRecord::Winner &w : hand.winners)
        byPot[w.pot].append(&w);
    QJsonArray pots;
    for (auto it = byPot.cbegin(); it != byPot.cend(); ++it) {
        // A pot's size is the sum of its shares: two winners of 150 each make 300, which agrees
        // with the rake of 0.
        qint64 amount = 0;
        QJsonArray wins;
        for (const HandRecord::Winner *w : it.value()) {
            amount += w->amount;
            wins.append(QJsonObject { { QStringLiteral("player_id"), playerId(w->seat) },
                { QStringLiteral("win_amount"), double(w->amount) } });
        }
        pots.append(QJsonObject { { QStringLiteral("number"), it.key() },
            { QStringLiteral("amount"), double(amount) }, { QStringLiteral("rake"), 0 },
            { QStringLiteral("jackpot"), 0 }, { QStringLiteral("player_wins"), wins } });
    }

    // The small blind is half the big blind, in whole chips.
    const qint64 smallBlind = hand.bigBlind / 2;
    // The blind amounts here are the table's levels; what a short stack really posted appears in
    // the rounds.
    return QJsonObject {
        { QStringLiteral("spec_version"), QLatin1String(specVersion) },
        { QStringLiteral("site_name"), QLatin1String(siteName) },
        { QStringLiteral("network_name"), QLatin1String(siteName) },
        { QStringLiteral("internal_version"), clientVersion },
        { QStringLiteral("tournament"), false },
        { QStringLiteral("game_number"), QString::number(hand.id) },
        { QStringLiteral("start_date_utc"), hand.playedAt.toUTC().toString(Qt::ISODate) },
        { QStringLiteral("table_name"), QStringLiteral("Felt table %1").arg(hand.room) },
        { QStringLiteral("table_handle"), QString::number(hand.room) },
        { QStringLiteral("game_type"), QStringLiteral("Holdem") },
        { QStringLiteral("bet_limit"),
            QJsonObject {
                { QStringLiteral("bet_type"), QStringLiteral("NL") }, { QStringLiteral("bet_cap"), 0 } } },
        { QStringLiteral("table_size"), 5 },
        { QStringLiteral("currency"), QLatin1String(currency) },
        { QStringLiteral("dealer_seat"), playerId(hand.dealerSeat) },
        { QStringLiteral("small_blind_amount"), double(smallBlind) },
        { QStringLiteral("big_blind_amount"), double(hand.bigBlind) },
        { QStringLiteral("ante_amount"), 0 },
        { QStringLiteral("hero_player_id"), playerId(hand.seat) },
        { QStringLiteral("flags"), QJsonArray {} },
        { QStringLiteral("players"), players },
        { QStringLiteral("rounds"), rounds.rounds },
        { QStringLiteral("pots"), pots },
    };
}

QByteArray document(const QList<HandRecord> &hands, const QString &clientVersion)
{
    QByteArray out;
    for (const HandRecord &h : hands) {
        // The compact form has no line breaks, which keeps each hand on one line. Hands are
        // written in the order given, so oldest first is up to the caller; an empty list gives
        // empty output.
        out += QJsonDocument(QJsonObject { { QStringLiteral("ohh"), hand(h, clientVersion) } })
                   .toJson(QJsonDocument::Compact);
        out += '\n';
    }
    return out;
}

} // namespace OpenHandHistory
