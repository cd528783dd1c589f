/*
 * Plays whole hands at the offscreen table by passing server records to the table's handlers, then
 * measures what is drawn while the pots are paid. One helper turns an event name and its JSON into
 * a handler call, another plays a list of events with stepped time after each, and a third uses
 * both to bring a hand to its last bet on the river. The tests step on from there and compare
 * texts and scene rectangles stage by stage. The table keeps its state between calls, so records
 * must come in the order of a real hand, with stacks and pots that add up.
 */
#include "account/account_manager.h"
#include "controls/label.h"
#include "core/chip_format.h"
#include "table/table_manager.h"
#include "ui_stage.h"

#include <QFileInfo>
#include <QQuickItem>

namespace {

/// A river played four ways at the full table, as our server sends it: Bot Curie all in for
/// the main pot, three bets of 12M on the river, the hands shown down, the main pot to Bot
/// Curie and the side pot to the local player.
class ShowdownScreens : public UiStage
{
protected:
    // The base SetUp makes the controller that the layout binds to, so it runs first. If the
    // layout does not load, the assertion ends SetUp and GoogleTest skips the test body, which
    // needs the window. The balance of 50,000,000 is the stack the local player has at the table.
    void SetUp() override
    {
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadLayout());
        manager->account()->SetChips(50'000'000);
        skipStartUp();
    }

    void step(double seconds) { stepFor(seconds, 1.0 / 60); }
    /// Hands the table the event @p name with @p json, as the dispatch table would.
    void feed(const QString &name, const char *json)
    {
        TableManager &t = table();
        // ChipsShare and ChipsShare2 go to one handler; their records differ in Pot, 0 for the
        // main pot and 1 for the first side pot. StartWinShare ignores its JSON. An unknown name
        // is a non-fatal failure, so the remaining events still run.
        if (name == u"BET")
            t.OnBETConnected(record<wire::Bet>(json));
        else if (name == u"RAISE")
            t.OnRAISEConnected(record<wire::Raise>(json));
        else if (name == u"ALLIN")
            t.OnALLINConnected(record<wire::Allin>(json));
        else if (name == u"CHECK")
            t.OnCHECKConnected(record<wire::Check>(json));
        else if (name == u"CenterCardOpen")
            t.OnCenterCardOpenConnected(record<wire::CenterCardOpenResponse>(json));
        else if (name == u"WIN")
            t.OnWinConnected(record<wire::Win>(json));
        else if (name == u"RevealCards")
            t.OnRevealCardsConnected(record<wire::RevealCards>(json));
        else if (name == u"ChipsShare" || name == u"ChipsShare2")
            t.OnChipsShareConnected(record<wire::ChipsShare>(json));
        else if (name == u"StartWinShare")
            t.OnStartWinShareConnected(wire::StartWinShare {});
        else
            ADD_FAILURE() << "no handler for " << name.toStdString();
    }
    void receiveAll(std::initializer_list<std::pair<const char *, const char *>> events, double pause)
    {
        // The pause follows each event, the last one included, so the table can act on a record
        // before the next one comes. The layout settles once, at the end, and drawn items can be
        // read after that.
        for (const auto &[name, json] : events) {
            feed(QString::fromLatin1(name), json);
            step(pause);
        }
        qml.settle();
    }

    /// Plays the hand up to the win presentation's start.
    void playToTheShowdown()
    {
        postBlindsAtAFullTable();
        QStringList deck;
        for (int i = 0; i < 52; ++i)
            deck.append(QStringLiteral("-1"));
        // Cards run from 0 to 51, thirteen to a suit: clubs, diamonds, hearts, spades, each from
        // ace and king down to two. So 47 = 39 + 8 is the six of spades and 34 = 26 + 8 the six of
        // hearts. Entries 2 and 7 are the two cards of seat 2, the local player; -1 is a card the
        // client is not shown.
        deck[2] = QStringLiteral("47"); // 6s
        deck[7] = QStringLiteral("34"); // 6h
        wire::PassCard pass;
        pass.Shuffle = deck.join(u',');
        loop.start(table().OnPassCardConnected(pass), table().routines());
        step(4);
        // Four bets of 9.8M make the main pot of 39.2M. Seat 4, Bot Curie, has no chips left, so
        // what the others bet from here on belongs to a side pot.
        receiveAll({ { "RAISE", R"({"BetAmount":9800000,"Seat":0,"Chips":51700000})" },
                       { "BET", R"({"BetAmount":9800000,"Seat":2,"Chips":40200000})" },
                       { "BET", R"({"BetAmount":9800000,"Seat":3,"Chips":32200000})" },
                       { "ALLIN", R"({"BetAmount":9800000,"Seat":4,"Chips":0})" } },
            0.5);
        // The flop is the six of diamonds, jack of clubs and jack of diamonds. Three bets of 20M
        // then make the 60M of the side pot: 39.2M + 60M = 99.2M in the next record.
        receiveAll(
            { { "CenterCardOpen",
                  R"({"PotValue":"39200000","CenterCardValue":1,"Cards":"21,3,16","Pots":"39200000"})" },
                { "BET", R"({"BetAmount":20000000,"Seat":3,"Chips":12200000})" },
                { "BET", R"({"BetAmount":20000000,"Seat":0,"Chips":31700000})" },
                { "BET", R"({"BetAmount":20000000,"Seat":2,"Chips":20200000})" } },
            2.2);
        // The turn is the three of spades, the river the nine of hearts. The turn is checked
        // round, so both records carry the same pots. No board card follows the river's bets, so
        // they are still in front of the players when the showdown begins.
        receiveAll(
            { { "CenterCardOpen",
                  R"({"PotValue":"99200000","CenterCardValue":2,"Cards":"50","Pots":"39200000,60000000"})" },
                { "CHECK", R"({"Seat":3,"CurrBet":0})" }, { "CHECK", R"({"Seat":0,"CurrBet":0})" },
                { "CHECK", R"({"Seat":2,"CurrBet":0})" },
                { "CenterCardOpen",
                    R"({"PotValue":"99200000","CenterCardValue":3,"Cards":"31","Pots":"39200000,60000000"})" },
                { "BET", R"({"BetAmount":12000000,"Seat":3,"Chips":200000})" },
                { "BET", R"({"BetAmount":12000000,"Seat":0,"Chips":19700000})" },
                { "BET", R"({"BetAmount":12000000,"Seat":2,"Chips":8200000})" } },
            2.2);
    }

    /// The bet badges with an amount on the felt.
    [[nodiscard]] int betsOnTheFelt() const
    {
        int n = 0;
        for (int place = 0; place < TableManager::seatCount; ++place) {
            const QQuickItem *amount = item(QStringLiteral("badgeAmount%1").arg(place));
            // A missing amount, a hidden one and an empty text all count as no bet. isVisible()
            // also takes hidden parents into account.
            n += amount && amount->isVisible() && !amount->property("text").toString().isEmpty() ? 1 : 0;
        }
        return n;
    }
    /// The scene rectangle of @p item.
    static QRectF rectOf(const QQuickItem *item)
    {
        // Scene coordinates make items with different parents comparable.
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    /// What the showdown's own items must leave uncovered: every seat and every card.
    [[nodiscard]] QList<QQuickItem *> seatsAndCards() const
    {
        // The cards are fetched through visibleItems() because its grab lays the window out first;
        // measured earlier, they could have stale positions.
        QList<QQuickItem *> out = visibleItems("card");
        for (int place = 0; place < TableManager::seatCount; ++place)
            for (const QString &name : { QStringLiteral("avatar%1"), QStringLiteral("seatPlate%1") })
                if (QQuickItem *i = item(name.arg(place)); i && i->isVisible())
                    out.append(i);
        return out;
    }
    /// @p name is inside the window and, when @p clear, covers no seat and no card.
    void expectInside(const char *name, bool clear = true)
    {
        SCOPED_TRACE(name);
        const QRectF stage(0, 0, window->width(), window->height());
        const QList<QQuickItem *> shownItems = visibleItems(name);
        EXPECT_FALSE(shownItems.isEmpty());
        // Every visible item of the name is checked. Rectangles that only touch along an edge do
        // not intersect, and an item flush with the window's border still counts as inside.
        for (QQuickItem *shown : shownItems) {
            const QRectF r = rectOf(shown);
            EXPECT_TRUE(stage.contains(r)) << "inside the window";
            for (const QQuickItem *other : clear ? seatsAndCards() : QList<QQuickItem *> {})
                EXPECT_FALSE(r.intersects(rectOf(other)))
                    << "covers " << other->objectName().toStdString() << " "
                    << other->property("source").toString().toStdString();
        }
    }
};

// Stops at three moments of one payout: the bets being swept in, the main pot paid, the side pot
// paid. The steps between them follow the presentation's timing, so a change of its durations
// moves what each block sees.
TEST_F(ShowdownScreens, TheWinnersAreLitCaptionedAndPaidFromTheirPotsWithoutCoveringTheTable)
{
    playToTheShowdown();
    EXPECT_EQ(betsOnTheFelt(), 3) << "the river's three bets lie on the felt";
    // The river adds 3 × 12M to the side pot: 60M + 36M = 96M, and with the main pot 135.2M. The
    // pause of 0 leaves the presentation at its start for the checks below.
    receiveAll({ { "WIN", R"({"PotValue":"135200000","Pots":"39200000,96000000"})" },
                   { "RevealCards", R"({"Seat":2,"Cards":"47,34"})" },
                   { "RevealCards", R"({"Seat":3,"Cards":"42,26"})" },
                   { "RevealCards", R"({"Seat":0,"Cards":"1,14"})" },
                   { "RevealCards", R"({"Seat":4,"Cards":"5,18"})" },
                   { "ChipsShare",
                       R"({"Seat":4,"WinValue":39200000,"Chips":39200000,"StrName":"Full House","Pot":0})" },
                   { "ChipsShare2",
                       R"({"Seat":2,"WinValue":96000000,"Chips":104200000,"StrName":"Full House","Pot":1})" },
                   { "StartWinShare", "{}" } },
        0);
    // The expected amounts go through the client's own formatter, so these checks are about which
    // pot is shown, not about how amounts are shortened.
    const auto compact = [](qint64 v) { return ChipFormat::ConvertMillion(QString::number(v)); };
    // The centre text gives the main pot alone, not the 135.2M total. Side pots count from 0, so
    // with one side pot sidePot1 must stay hidden.
    EXPECT_EQ(item(QStringLiteral("potText"))->property("text").toString(), "Pot " + compact(39'200'000));
    EXPECT_TRUE(item(QStringLiteral("sidePot0"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("sidePot1"))->isVisible());
    expectInside("pot");
    expectInside("sidePot0");
    EXPECT_TRUE(QFileInfo::exists(grabAs("showdown_sweep")));

    // The bets are in; the main pot's winner is lit, its cards raised, its chips on their way.
    step(1.1 + 0.6);
    EXPECT_EQ(betsOnTheFelt(), 0);
    EXPECT_TRUE(visibleItem(QStringLiteral("winnerGlow")));
    EXPECT_TRUE(visibleItem(QStringLiteral("winChips")));
    // Bot Curie's nines of clubs and diamonds (5, 18) play with the nine of hearts and both jacks.
    // Dimmed are the six and the three on the board, and two cards each for seats 0, 2 and 3: 8 in
    // all.
    EXPECT_EQ(visibleItems("cardDim").size(), 2 + 2 + 2 + 2) << "the board's two others and three hands";
    const QString first
        = "Bot Curie wins the " + compact(39'200'000) + " main pot with Full House, Nines over Jacks";
    // The record says only "Full House"; the ranks in the caption have to come from the cards.
    EXPECT_EQ(table().winCaption->text(), first);
    EXPECT_TRUE(QFileInfo::exists(grabAs("showdown_main_pot")));
    expectInside("winCaption");
    expectInside("sidePot0");
    // The light is drawn under the seat and its cards; the chips cross the felt in flight.
    expectInside("winnerGlow", false);
    expectInside("winChips", false);

    // The side pot's winner: a second line, the label with every digit.
    step(4);
    EXPECT_EQ(table().winCaption->text(),
        first + "\nGuest 4821 wins the " + compact(96'000'000)
            + " side pot with Full House, Sixes over Jacks");
    // The exact list also proves that no label of the main pot's share is left.
    EXPECT_EQ(textsOf("winShare"), QStringList { QStringLiteral("+96,000,000") });
    EXPECT_TRUE(QFileInfo::exists(grabAs("showdown_side_pot")));
    expectInside("winCaption");
    step(1);
    // Seat 2 is drawn at place 0, the local player's. Its stack was 8.2M after the river's bet,
    // and 8.2M + 96M = 104.2M.
    EXPECT_EQ(table().Players[0]->TotalChips->text(), QStringLiteral("$104,200,000"));
    EXPECT_FALSE(item(QStringLiteral("pot"))->isVisible()) << "both pots are paid out";
    EXPECT_FALSE(item(QStringLiteral("sidePot0"))->isVisible());
    EXPECT_EQ(qml.warnings(), QStringList());
}

// Puts the most crowded felt of these tests together: five players, a main pot, three side pots
// and three bets lying out.
TEST_F(ShowdownScreens, ThreeSidePotsAtAFullTableCoverNoSeatCardOrBet)
{
    postBlindsAtAFullTable();
    join(1, "Bot Dirac", 19, 70'000'000);
    QStringList deck;
    for (int i = 0; i < 52; ++i)
        deck.append(QString::number(i));
    // Here each deck entry is its own index, so every dealt card has a known face.
    wire::PassCard pass;
    pass.Shuffle = deck.join(u',');
    loop.start(table().OnPassCardConnected(pass), table().routines());
    step(4);
    // The four pots add up to the record's total: 20M + 12M + 9M + 7M = 48M. The bets come after
    // the flop, so they are not swept in and must share the felt with the pots.
    receiveAll(
        { { "CenterCardOpen",
              R"({"PotValue":"48000000","CenterCardValue":1,"Cards":"12,13,14","Pots":"20000000,12000000,9000000,7000000"})" },
            { "BET", R"({"BetAmount":6000000,"Seat":0,"Chips":1000000})" },
            { "BET", R"({"BetAmount":6000000,"Seat":1,"Chips":1000000})" },
            { "BET", R"({"BetAmount":6000000,"Seat":3,"Chips":1000000})" } },
        2.2);
    for (const char *name : { "sidePot0", "sidePot1", "sidePot2" })
        expectInside(name);
    // expectInside() knows seats and cards but not bets, so the badges are compared here.
    for (QQuickItem *pot : visibleItems("sidePot0") + visibleItems("sidePot1") + visibleItems("sidePot2"))
        for (int place = 0; place < TableManager::seatCount; ++place)
            if (QQuickItem *badge = item(QStringLiteral("badge%1").arg(place)); badge && badge->isVisible()) {
                // The badge's picture, and its amount's plate under it.
                const QQuickItem *amount = item(QStringLiteral("badgeAmount%1").arg(place))->parentItem();
                // The union is the smallest rectangle round the badge and the plate, so a pot in a
                // gap between the two would fail as well.
                EXPECT_FALSE(rectOf(pot).intersects(rectOf(badge).united(rectOf(amount))))
                    << pot->objectName().toStdString() << " covers the bet of place " << place;
            }
    EXPECT_TRUE(QFileInfo::exists(grabAs("table_side_pots")));
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
