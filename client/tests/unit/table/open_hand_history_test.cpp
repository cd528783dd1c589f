/*
 * Holds exported hands to the format and to their own arithmetic. formatFaults() checks a hand
 * against tables of field names and types, then adds up its chips, and returns what it finds as
 * text so that a failure names the trouble. The fixture plays hands by feeding the table messages
 * in playing order: deal(), the bets, the win, reveal(), share() and present(). That leaves
 * records in extras.store(), which exported() turns into JSON and actionLines() flattens for
 * comparison. The remaining tests send the same hands through the panel into real files and check
 * the text of single cards.
 */
#include "table/open_hand_history.h"
#include "table_extras_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// ---- The format's documented fields, as the checks below hold an exported hand to them

enum class Type { Text, Integer, Decimal, Boolean, Object, List };

// A field counts as required unless its entry says false; an optional one may be absent but must
// have the right type when it is there.
struct Field
{
    const char *name;
    Type type;
    bool required = true;
};

const Field kTop[] = { { "spec_version", Type::Text }, { "site_name", Type::Text },
    { "network_name", Type::Text }, { "internal_version", Type::Text }, { "tournament", Type::Boolean },
    { "game_number", Type::Text }, { "start_date_utc", Type::Text }, { "table_name", Type::Text },
    { "table_handle", Type::Text, false }, { "game_type", Type::Text }, { "bet_limit", Type::Object },
    { "table_size", Type::Integer }, { "currency", Type::Text }, { "dealer_seat", Type::Integer },
    { "small_blind_amount", Type::Decimal }, { "big_blind_amount", Type::Decimal },
    { "ante_amount", Type::Decimal }, { "hero_player_id", Type::Integer }, { "flags", Type::List, false },
    { "players", Type::List }, { "rounds", Type::List }, { "pots", Type::List } };
const Field kPlayer[] = { { "id", Type::Integer }, { "seat", Type::Integer }, { "name", Type::Text },
    { "starting_stack", Type::Decimal }, { "is_sitting_out", Type::Boolean, false } };
const Field kRound[] = { { "id", Type::Integer }, { "street", Type::Text }, { "cards", Type::List, false },
    { "actions", Type::List } };
const Field kAction[] = { { "action_number", Type::Integer }, { "player_id", Type::Integer },
    { "action", Type::Text }, { "amount", Type::Decimal, false }, { "is_allin", Type::Boolean, false },
    { "cards", Type::List, false } };
const Field kPot[] = { { "number", Type::Integer }, { "amount", Type::Decimal },
    { "rake", Type::Decimal, false }, { "jackpot", Type::Decimal, false }, { "player_wins", Type::List } };
const Field kWin[] = { { "player_id", Type::Integer }, { "win_amount", Type::Decimal } };

const QStringList kActions = { "Dealt Cards", "Mucks Cards", "Shows Cards", "Post Ante", "Post SB", "Post BB",
    "Straddle", "Post Dead", "Post Extra Blind", "Fold", "Check", "Bet", "Raise", "Call", "Added Chips",
    "Sits Down", "Stands Up" };
// The order matters: formatFaults() uses the index as the street's rank, with 0 for preflop and 4
// for the showdown.
const QStringList kStreets = { "Preflop", "Flop", "Turn", "River", "Showdown" };

bool hasType(const QJsonValue &v, Type type)
{
    switch (type) {
    case Type::Text:
        return v.isString();
    case Type::Integer:
        // JSON has one kind of number, so a whole number is recognised by surviving the
        // conversion. toInteger() gives 0 for 1.5, which differs from 1.5 and fails.
        return v.isDouble() && v.toDouble() == double(v.toInteger());
    case Type::Decimal:
        return v.isDouble();
    case Type::Boolean:
        return v.isBool();
    case Type::Object:
        return v.isObject();
    case Type::List:
        return v.isArray();
    }
    return false;
}

/// Every fault of @p object against @p fields: a required field missing, a field of the
/// wrong type, a field the format does not name.
template<std::size_t N>
QStringList faultsOf(const QJsonObject &object, const Field (&fields)[N], const QString &where)
{
    // N is deduced from the table passed in, so each table can have its own length without a count
    // beside it.
    QStringList faults;
    for (const Field &f : fields) {
        const QJsonValue v = object.value(QLatin1String(f.name));
        // Undefined means the key is absent. A key that is present with null is not undefined and
        // is reported as a wrong type.
        if (v.isUndefined()) {
            if (f.required)
                faults.append(where + QStringLiteral(": no ") + QLatin1String(f.name));
        } else if (!hasType(v, f.type))
            faults.append(
                where + QStringLiteral(": ") + QLatin1String(f.name) + QStringLiteral(" of the wrong type"));
    }
    // The second pass goes the other way, from the object to the table, and finds misspelt or
    // extra keys that the first cannot see.
    for (const QString &key : object.keys()) {
        bool named = false;
        for (const Field &f : fields)
            named = named || key == QLatin1String(f.name);
        if (!named)
            faults.append(
                where + QStringLiteral(": ") + key + QStringLiteral(" is not a field of the format"));
    }
    return faults;
}

/// An exported hand held to the format: its fields, the names of streets and actions, the
/// players the actions and wins name, the order of the actions and the card strings; and its
/// chips: the actions' chips less a bet nobody called make the pots, which are the wins.
QStringList formatFaults(const QJsonObject &ohh)
{
    QStringList faults = faultsOf(ohh, kTop, QStringLiteral("hand"));
    if (ohh.value(QLatin1String("spec_version")).toString() != QLatin1String("1.4.6"))
        faults.append(QStringLiteral("spec_version is not 1.4.6"));
    if (ohh.value(QLatin1String("game_type")).toString() != QLatin1String("Holdem"))
        faults.append(QStringLiteral("game_type is not Holdem"));
    if (!QDateTime::fromString(ohh.value(QLatin1String("start_date_utc")).toString(), Qt::ISODate).isValid())
        faults.append(QStringLiteral("start_date_utc is not ISO 8601"));
    // Both maps are keyed by player id: what each player started with, and what the actions have
    // put in so far over the whole hand, not per street.
    std::map<qint64, qint64> stacks;
    std::map<qint64, qint64> putIn;
    for (const QJsonValue p : ohh.value(QLatin1String("players")).toArray()) {
        faults += faultsOf(p.toObject(), kPlayer, QStringLiteral("player"));
        stacks[p[QLatin1String("id")].toInteger()] = p[QLatin1String("starting_stack")].toInteger();
    }
    const qint64 hero = ohh.value(QLatin1String("hero_player_id")).toInteger();
    if (!stacks.count(hero))
        faults.append(QStringLiteral("the hero is not a player"));
    static const QRegularExpression cardText(QStringLiteral("^[AKQJT2-9][hsdc]$"));
    int number = 0;
    int street = -1;
    for (const QJsonValue r : ohh.value(QLatin1String("rounds")).toArray()) {
        const QJsonObject round = r.toObject();
        const QString where = QStringLiteral("round ") + round.value(QLatin1String("street")).toString();
        faults += faultsOf(round, kRound, where);
        // An unknown street gives -1, which is never above the last rank, so it is reported by the
        // same test as a street that is repeated or out of order.
        const int s = int(kStreets.indexOf(round.value(QLatin1String("street")).toString()));
        if (s <= street)
            faults.append(where + QStringLiteral(": not a street after the last"));
        street = s;
        for (const QJsonValue c : round.value(QLatin1String("cards")).toArray())
            if (!cardText.match(c.toString()).hasMatch())
                faults.append(where + QStringLiteral(": card ") + c.toString());
        for (const QJsonValue a : round.value(QLatin1String("actions")).toArray()) {
            const QJsonObject action = a.toObject();
            faults += faultsOf(action, kAction, where);
            const QString name = action.value(QLatin1String("action")).toString();
            const qint64 id = action.value(QLatin1String("player_id")).toInteger();
            const qint64 amount = action.value(QLatin1String("amount")).toInteger();
            if (!kActions.contains(name))
                faults.append(where + QStringLiteral(": unknown action ") + name);
            // The blinds already stand as the first bet, so putting in more before the flop can
            // only be a call or a raise.
            if (name == QLatin1String("Bet") && s == 0)
                faults.append(where + QStringLiteral(": a bet preflop"));
            if (name == QLatin1String("Shows Cards") && s != 4)
                faults.append(where + QStringLiteral(": cards shown outside the showdown"));
            // The counter is set up outside the rounds, so numbering starts at 1 and runs on
            // through the whole hand without starting again at each street.
            if (action.value(QLatin1String("action_number")).toInt() != ++number)
                faults.append(where + QStringLiteral(": action %1 out of order").arg(number));
            // Has to come before the stacks[id] lookups below, since those would add an unknown
            // player with a stack of 0.
            if (!stacks.count(id))
                faults.append(where + QStringLiteral(": player %1 is not in the hand").arg(id));
            for (const QJsonValue c : action.value(QLatin1String("cards")).toArray())
                if (!cardText.match(c.toString()).hasMatch())
                    faults.append(where + QStringLiteral(": card ") + c.toString());
            if (QStringList { "Post SB", "Post BB", "Bet", "Raise", "Call" }.contains(name)) {
                // Amounts are what the action adds, not the height of the bet, so they can simply
                // be summed: a small blind of 100 and a raise of 2900 make 3000.
                putIn[id] += amount;
                if (amount <= 0 || putIn[id] > stacks[id])
                    faults.append(where + QStringLiteral(": player %1 puts in %2").arg(id).arg(amount));
                // Works in both directions: the flag must be there when the player's chips reach
                // the starting stack, and must not be there before that.
                if (action.value(QLatin1String("is_allin")).toBool() != (putIn[id] == stacks[id]))
                    faults.append(where + QStringLiteral(": player %1's all in is not so marked").arg(id));
            }
        }
    }
    // A bet nobody called came back: the most any one player put in counts only up to the
    // next most.
    qint64 total = 0;
    qint64 top = 0;
    qint64 second = 0;
    // In the side-pot hand the players put in 5'000, 3'000 and 10'000. Total is 18'000, top 10'000
    // and second 5'000, so 5'000 went back and the pots must hold 13'000, which is 9'000 + 4'000.
    // When two players share the highest amount, the second one takes the else branch, top and
    // second are equal and nothing is taken off.
    for (const auto &[id, chips] : putIn) {
        total += chips;
        if (chips > top) {
            second = top;
            top = chips;
        } else
            second = std::max(second, chips);
    }
    const qint64 inPots = total - (top - second);
    qint64 potTotal = 0;
    qint64 wonTotal = 0;
    for (const QJsonValue p : ohh.value(QLatin1String("pots")).toArray()) {
        const QJsonObject pot = p.toObject();
        faults += faultsOf(pot, kPot, QStringLiteral("pot"));
        qint64 won = 0;
        for (const QJsonValue w : pot.value(QLatin1String("player_wins")).toArray()) {
            faults += faultsOf(w.toObject(), kWin, QStringLiteral("win"));
            won += w[QLatin1String("win_amount")].toInteger();
            if (!stacks.count(w[QLatin1String("player_id")].toInteger()))
                faults.append(QStringLiteral("a win for a player not in the hand"));
        }
        // Checked pot by pot as well as in total, because one pot paying too much and another too
        // little would cancel out in the sums.
        if (won != pot.value(QLatin1String("amount")).toInteger())
            faults.append(QStringLiteral("pot %1 pays %2 of %3")
                              .arg(pot.value(QLatin1String("number")).toInt())
                              .arg(won)
                              .arg(pot.value(QLatin1String("amount")).toInteger()));
        potTotal += pot.value(QLatin1String("amount")).toInteger();
        wonTotal += won;
    }
    if (potTotal != inPots)
        faults.append(QStringLiteral("the pots hold %1, the actions put in %2").arg(potTotal).arg(inPots));
    if (wonTotal != potTotal)
        faults.append(QStringLiteral("the wins pay %1 of %2").arg(wonTotal).arg(potTotal));
    return faults;
}

class OpenHandHistoryExport : public ::testing::Test, protected TableExtrasFixture
{
protected:
    /// The local player at seat 0 with @p mine, seats 1 and 2 with @p one and @p two; seat
    /// @p dealer deals, the next two post the blinds of 100 and 200; the player holds @p hole.
    void deal(const char *hole, qint64 mine, qint64 one, qint64 two, qint32 dealer = 0)
    {
        wire::PlayerData me;
        me.ID = 42;
        me.Chips = mine;
        profile.fill(me);
        table.SetYou(0, 0);
        join(0, mine);
        join(1, one);
        join(2, two);
        // Three seats are in play, so the blinds wrap round: with dealer 1 the small blind is seat
        // 2 and the big blind seat 0.
        const qint32 sb = (dealer + 1) % 3;
        const qint32 bb = (dealer + 2) % 3;
        loop.start(table.OnBlindBetConnected(wire::BlindBet { sb, bb, 200, dealer }), table.routines());
        const qint64 stacks[] = { mine, one, two };
        // The blind message names the seats; these two updates then bring the stacks down by 100
        // and 200.
        table.OnChipsUpdateConnected(wire::ChipsUpdate { sb, stacks[sb] - 100 });
        table.OnChipsUpdateConnected(wire::ChipsUpdate { bb, stacks[bb] - 200 });
        // The deck is dealt one card to each of five places and then round again, so seat 0 gets
        // entries 0 and 5. The others stay -1, as this client does not know them.
        QStringList deck(52, QStringLiteral("-1"));
        const QList<int> own = cards(hole);
        deck[0] = QString::number(own[0]);
        deck[5] = QString::number(own[1]);
        wire::PassCard pass;
        pass.Shuffle = deck.join(u',');
        loop.start(table.OnPassCardConnected(pass), table.routines());
        // Gives the dealing routines time to finish before the first action is fed in.
        steps(3.5);
    }
    void allIn(qint32 seat, qint64 bet) { table.OnALLINConnected(wire::Allin { bet, seat, 0 }); }
    void reveal(qint32 seat, const char *hole)
    {
        const QList<int> c = cards(hole);
        table.OnRevealCardsConnected(wire::RevealCards { seat, QStringLiteral("%1,%2").arg(c[0]).arg(c[1]) });
    }
    // The stack is the seat's total after the share, so it has to include the winnings. Pot 0 is
    // the main pot and goes to its own handler; any other number goes to the one for side pots.
    void share(qint32 seat, qint64 won, qint64 stack, const char *name, qint32 pot)
    {
        wire::ChipsShare s;
        s.Seat = seat;
        s.WinValue = won;
        s.Chips = stack;
        s.StrName = QString::fromLatin1(name);
        s.Pot = pot;
        (pot == 0 ? table.OnChipsShareConnected(s) : table.OnChipsShare2Connected(s));
    }
    void present()
    {
        table.OnStartWinShareConnected(wire::StartWinShare {});
        // Longer than one win needs, since a hand may have two pots to present one after the
        // other.
        steps(12);
    }

    /// Seat 1 goes all in preflop and wins the main pot at the showdown against seat 2;
    /// seat 2 takes the side pot after the local player folds the river to a bet nobody
    /// called.
    void sidePotHand()
    {
        // Seat 0 deals, so seat 1 posts 100 and seat 2 posts 200. Seat 1's stack of 3'000 is the
        // shortest and limits the main pot to 3 x 3'000 = 9'000.
        deal("Qs Qd", 10'000, 3'000, 20'000);
        raise(0, 600, 9'400);
        allIn(1, 3'000);
        bet(2, 3'000, 17'000);
        bet(0, 3'000, 7'000);
        open(1, "2c 7d 9h", 9'000);
        // Seat 1 has nothing left to bet, so these two bets of 2'000 form the side pot of 4'000
        // and bring the total to the 13'000 given with the turn.
        bet(2, 2'000, 15'000);
        bet(0, 2'000, 5'000);
        open(2, "Ks", 13'000);
        check(2);
        check(0);
        open(3, "3d", 13'000);
        bet(2, 5'000, 10'000);
        fold(0);
        // The river bet found no caller: 5'000 goes back, which lifts the stack from 10'000 to
        // 15'000 and leaves 0 of the bet standing.
        table.OnChipsUpdateConnected(wire::ChipsUpdate { 2, 15'000, 5'000, 0 });
        table.OnWinConnected(wire::Win {});
        reveal(1, "Ac Ad");
        reveal(2, "Kh Kd");
        share(1, 9'000, 9'000, "Pair of Aces", 0);
        // Seat 2's stack is the 15'000 after the return plus the side pot of 4'000.
        share(2, 4'000, 19'000, "Three of a Kind, Kings", 1);
        present();
    }
    /// Everyone folds to the big blind's raise: no showdown, no card of another seen.
    void foldedHand()
    {
        // Seat 1 deals here, so seat 2 has the small blind and the local player the big blind.
        deal("7c 2d", 5'000, 4'000, 6'000, 1);
        raise(1, 800, 3'200);
        fold(2);
        fold(0);
        // Only 200 of the raise to 800 is matched, by the big blind. The other 600 goes back, so
        // the stack is 3'200 + 600 = 3'800 and 200 stays in.
        table.OnChipsUpdateConnected(wire::ChipsUpdate { 1, 3'800, 600, 200 });
        table.OnWinConnected(wire::Win {});
        // The pot is 200 from the raiser, 200 from the big blind and 100 from the small blind, and
        // 3'800 + 500 = 4'300.
        share(1, 500, 4'300, "Winner", 0);
        present();
    }

    [[nodiscard]] QList<QJsonObject> exported(const QList<HandRecord> &hands) const
    {
        QList<QJsonObject> out;
        // The document has one JSON object per line, so it is split before parsing; the empty
        // piece after a line end is skipped.
        for (const QByteArray &line : OpenHandHistory::document(hands, QStringLiteral("1.0.0")).split('\n')) {
            if (line.isEmpty())
                continue;
            QJsonParseError error {};
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            // EXPECT and not ASSERT, because a fatal check returns without a value and so cannot
            // be used in a function that returns a list.
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            EXPECT_EQ(doc.object().keys(), QStringList { QStringLiteral("ohh") });
            out.append(doc.object().value(QLatin1String("ohh")).toObject());
        }
        return out;
    }
    // Writes each action as street, player id, action, amount, "all in" and cards, leaving out
    // what is not there. A missing amount reads as 0 and is dropped, so checks and folds end after
    // their name.
    static QStringList actionLines(const QJsonObject &ohh)
    {
        QStringList lines;
        for (const QJsonValue r : ohh.value(QLatin1String("rounds")).toArray())
            for (const QJsonValue a : r[QLatin1String("actions")].toArray()) {
                QString line = r[QLatin1String("street")].toString() + u' '
                    + QString::number(a[QLatin1String("player_id")].toInt()) + u' '
                    + a[QLatin1String("action")].toString();
                if (const qint64 amount = a[QLatin1String("amount")].toInteger(); amount > 0)
                    line += u' ' + QString::number(amount);
                if (a[QLatin1String("is_allin")].toBool())
                    line += QStringLiteral(" all in");
                for (const QJsonValue c : a[QLatin1String("cards")].toArray())
                    line += u' ' + c.toString();
                lines.append(line);
            }
        return lines;
    }
};

TEST_F(OpenHandHistoryExport, ExportedHandsHoldTheFormatsFieldsAndTheirChipsAddUp)
{
    sidePotHand();
    foldedHand();
    const QList<HandRecord> kept = extras.store().recent();
    ASSERT_EQ(kept.size(), 2);
    const QList<QJsonObject> hands = exported(kept);
    ASSERT_EQ(hands.size(), 2);
    for (const QJsonObject &ohh : hands) {
        SCOPED_TRACE(ohh.value(QLatin1String("game_number")).toString().toStdString());
        const QStringList faults = formatFaults(ohh);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }

    // The side-pot hand, action by action, as the player saw it: players are numbered by seat.
    const QJsonObject &side = hands[1];
    // The id is the seat plus one, so the dealer at seat 0 is player 1. Each amount is what was
    // added: the call of 2800 completes the blind of 200 to 3000, and the 2400 completes the
    // earlier 600. The local player folded before the showdown, so those cards appear only as
    // dealt.
    EXPECT_EQ(actionLines(side),
        (QStringList { "Preflop 1 Dealt Cards Qs Qd", "Preflop 2 Post SB 100", "Preflop 3 Post BB 200",
            "Preflop 1 Raise 600", "Preflop 2 Raise 2900 all in", "Preflop 3 Call 2800",
            "Preflop 1 Call 2400", "Flop 3 Bet 2000", "Flop 1 Call 2000", "Turn 3 Check", "Turn 1 Check",
            "River 3 Bet 5000", "River 1 Fold", "Showdown 2 Shows Cards Ac Ad",
            "Showdown 3 Shows Cards Kh Kd" }));
    const QJsonArray rounds = side.value(QLatin1String("rounds")).toArray();
    EXPECT_EQ(rounds[1][QLatin1String("cards")].toArray(), (QJsonArray { "2c", "7d", "9h" }));
    // A round lists only the cards it adds, so the turn has one card and not four.
    EXPECT_EQ(rounds[2][QLatin1String("cards")].toArray(), (QJsonArray { "Ks" }));
    EXPECT_EQ(side.value(QLatin1String("dealer_seat")).toInt(), 1);
    // The hero is named by the same seat-based id, not by the profile's ID of 42 set in deal().
    EXPECT_EQ(side.value(QLatin1String("hero_player_id")).toInt(), 1);
    EXPECT_EQ(side.value(QLatin1String("big_blind_amount")).toInteger(), 200);
    QList<qint64> stacks;
    for (const QJsonValue p : side.value(QLatin1String("players")).toArray())
        stacks.append(p[QLatin1String("starting_stack")].toInteger());
    EXPECT_EQ(stacks, (QList<qint64> { 10'000, 3'000, 20'000 }));
    const QJsonArray pots = side.value(QLatin1String("pots")).toArray();
    ASSERT_EQ(pots.size(), 2);
    EXPECT_EQ(pots[0][QLatin1String("amount")].toInteger(), 9'000);
    EXPECT_EQ(pots[0][QLatin1String("player_wins")][0][QLatin1String("player_id")].toInt(), 2);
    EXPECT_EQ(pots[1][QLatin1String("amount")].toInteger(), 4'000);
    // The record keeps the returned chips by seat, while the export still shows the full river bet
    // of 5000; the return is seen only in the side pot staying at 4'000.
    EXPECT_EQ(kept[1].returns, (QList<HandRecord::Returned> { { 2, 5'000 } }));

    // The folded hand shows no card but the player's own.
    EXPECT_EQ(actionLines(hands[0]),
        (QStringList { "Preflop 1 Dealt Cards 7c 2d", "Preflop 3 Post SB 100", "Preflop 1 Post BB 200",
            "Preflop 2 Raise 800", "Preflop 3 Fold", "Preflop 1 Fold" }));
}

TEST_F(OpenHandHistoryExport, ThePlayerPicksTheFileForAllHandsOrTheOneOnShow)
{
    sidePotHand();
    foldedHand();
    HandHistoryPanel &panel = *extras.historyPanel();
    panel.Open();
    EXPECT_TRUE(panel.ExportAllBtn->shown());
    EXPECT_FALSE(panel.ExportPicker->shown());
    panel.ExportAllBtn->press();
    EXPECT_TRUE(panel.ExportPicker->shown()) << "the picker opens";
    EXPECT_TRUE(panel.exportFile().fileName().endsWith(QLatin1String(".ohh")));
    QTemporaryDir dir;
    const QString all = dir.filePath(QStringLiteral("all.ohh"));
    // Stands in for the picker's answer. It saves what the last export button chose and closes the
    // picker.
    panel.exportTo(QUrl::fromLocalFile(all));
    EXPECT_FALSE(panel.ExportPicker->shown());
    EXPECT_EQ(panel.ExportStatusTxt->text(), QStringLiteral("Saved 2 hands to all.ohh"));
    QFile file(all);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // split() yields one piece more than there are line ends, so two hands give three pieces. The
    // store returns the newest hand first and the file begins with the oldest: the stack of 3'000
    // in the first line belongs to the side-pot hand, which was played first.
    ASSERT_EQ(lines.size(), 3) << "a line per hand, oldest first";
    EXPECT_EQ(
        QJsonDocument::fromJson(
            lines[0])[QLatin1String("ohh")][QLatin1String("players")][1][QLatin1String("starting_stack")]
            .toInteger(),
        3'000);

    // From the replay: the one hand; a cancelled picker writes nothing.
    panel.Replay(0);
    EXPECT_FALSE(panel.ExportAllBtn->shown());
    panel.ExportHandBtn->press();
    panel.cancelExport();
    // The cancel has dropped the pending export, so a path arriving afterwards has nothing to save
    // and no file may appear.
    panel.exportTo(QUrl::fromLocalFile(dir.filePath(QStringLiteral("cancelled.ohh"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cancelled.ohh"))));
    // Each export needs its own press, since the one before was used up by the cancel.
    panel.ExportHandBtn->press();
    panel.exportTo(QUrl::fromLocalFile(dir.filePath(QStringLiteral("one.ohh"))));
    EXPECT_EQ(panel.ExportStatusTxt->text(), QStringLiteral("Saved the hand to one.ohh"));
    QFile one(dir.filePath(QStringLiteral("one.ohh")));
    ASSERT_TRUE(one.open(QIODevice::ReadOnly));
    const QJsonObject ohh = QJsonDocument::fromJson(one.readAll())[QLatin1String("ohh")].toObject();
    EXPECT_TRUE(formatFaults(ohh).isEmpty());
    // Replay(0) is the newest hand, so the exported game number must be the id of the first record
    // in recent().
    EXPECT_EQ(
        ohh.value(QLatin1String("game_number")).toString(), QString::number(extras.store().recent()[0].id));

    // A file that cannot be written says so.
    panel.ExportHandBtn->press();
    // The export does not create missing folders, so opening the file fails. The message names
    // just the file, not the whole path.
    panel.exportTo(QUrl::fromLocalFile(dir.filePath(QStringLiteral("no/such/folder/x.ohh"))));
    EXPECT_TRUE(panel.ExportStatusTxt->text().startsWith(QLatin1String("Could not save x.ohh")));
}

// card() turns text into a number and OpenHandHistory::card() turns it back, so each line is a
// round trip. Ten is written as T, which keeps every card at two characters.
TEST(OpenHandHistoryCards, WriteRankThenSuit)
{
    EXPECT_EQ(OpenHandHistory::card(card("As")), QStringLiteral("As"));
    EXPECT_EQ(OpenHandHistory::card(card("Td")), QStringLiteral("Td"));
    EXPECT_EQ(OpenHandHistory::card(card("2c")), QStringLiteral("2c"));
    EXPECT_EQ(OpenHandHistory::card(card("9h")), QStringLiteral("9h"));
    // The number of an unknown card gives an empty text instead of a made-up card.
    EXPECT_EQ(OpenHandHistory::card(-1), QString());
}

} // namespace
