/*
 * Drives the betting panel of a poker table and checks the amounts, labels, sounds and requests
 * that come out of it. A test either opens the panel directly with a minimum raise and a stack, or
 * feeds the table JSON events so that the pot and call are worked out from play. Buttons, slider
 * moves and shortcut keys then change the panel's raise value or send a request, which the fake
 * sender records. Sending hides the panel, so a test must open it again before the next choice.
 */
#include "table_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The table parts come from the base class, so they exist before the members here are initialised;
// the reference to the table's panel depends on that order.
class ActionPanel : public ::testing::Test, protected TableFixture
{
protected:
    ActionPanel()
    {
        wire::PlayerData me;
        // ID 42 and room 7 reappear as the strings "42" and "7" in the requests the tests expect,
        // so changing either means changing those texts too.
        me.ID = 42;
        profile.fill(me);
        startingValues.room = 7;
    }

    /// The panel opened for a turn with these amounts.
    void open(qint64 initRaise, qint64 total)
    {
        // The amounts go in before the panel is shown, because the slider range and the labels are
        // expected to match them as soon as it opens. The raise starts at the minimum, so one
        // press of plus after open(100, 1000) gives 200.
        panel.initRaiseValue = initRaise;
        panel.raiseValue = initRaise;
        panel.rTotalChips = total;
        panel.ShowYouPanel();
    }

    // Bound once per test, so it relies on the table keeping the same panel object, even through a
    // table reset.
    YouPanelManager &panel = *table.youPanel;
};

TEST_F(ActionPanel, PlusAndMinusStepByTheMinimumRaiseWithinTheStack)
{
    open(200000, 1000000);
    QList<qint64> seen;
    for (int i = 0; i < 5; ++i) {
        panel.PlusBtn->press();
        seen.append(panel.raiseValue);
    }
    // From 200000 each press adds 200000 until the stack of 1000000 is reached; the fifth press
    // stays there instead of going past it.
    EXPECT_EQ(seen, (QList<qint64> { 400000, 600000, 800000, 1000000, 1000000 }));
    EXPECT_EQ(panel.RaisePanelSlider->value(), 1000000);
    EXPECT_EQ(panel.RaisePanelTitleTxt->text(), QStringLiteral("1M"));

    seen.clear();
    // Set directly, without moving the slider: the minus button has to step from the raise value.
    // 400000 drops to 200000, the minimum, and the second press must not go lower.
    panel.raiseValue = 400000;
    for (int i = 0; i < 2; ++i) {
        panel.MinusBtn->press();
        seen.append(panel.raiseValue);
    }
    EXPECT_EQ(seen, (QList<qint64> { 200000, 200000 }));
}

TEST_F(ActionPanel, HalfFullAndAllInWorkOnTheOwnStack)
{
    // Despite their names, the half and full pot buttons are measured on the stack. The odd stack
    // shows the rounding: 1000001 / 2 gives 500000, while full and all in keep the last chip.
    open(1, 1000001);
    panel.HalfPotBtn->press();
    EXPECT_EQ(panel.raiseValue, 500000);
    panel.FullPotBtn->press();
    EXPECT_EQ(panel.raiseValue, 1000001);
    panel.HalfPotBtn->press();
    panel.AllInRaisePanelBtn->press();
    EXPECT_EQ(panel.raiseValue, 1000001);
    EXPECT_EQ(panel.RaisePanelSlider->value(), 1000001);
}

TEST_F(ActionPanel, TheFourLabelsShowQuartersOfTheStackNeverBelowTheMinimumRaise)
{
    struct Case
    {
        qint64 total, initRaise;
        QStringList labels;
    };
    // In the second case the quarters of 4000000 are 1M, 2M and 3M, so the minimum of 3000000
    // lifts the first two to 3M. In the third, multiplying the stack by 3 before dividing by 4
    // would exceed a qint64.
    const Case cases[] = {
        { 40000000000, 1000000000, { "10B", "20B", "30B", "All In" } },
        { 4000000, 3000000, { "3M", "3M", "3M", "All In" } },
        // The largest stack: the quarters must not overflow on the way.
        { 9223372036854775807, 1,
            { ChipFormat::ConvertMillion(QStringLiteral("2305843009213693951")),
                ChipFormat::ConvertMillion(QStringLiteral("4611686018427387903")),
                ChipFormat::ConvertMillion(QStringLiteral("6917529027641081855")), "All In" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        open(c.initRaise, c.total);
        QStringList labels;
        for (const Label *label : panel.RaisePanelSliderValues)
            labels.append(label->text());
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(panel.RaisePanelSlider->minimum(), double(c.initRaise));
        // The slider works in doubles, which cannot hold 9223372036854775807 exactly, so the
        // expected value is converted the same way before comparing.
        EXPECT_EQ(panel.RaisePanelSlider->maximum(), double(c.total));
        EXPECT_FALSE(panel.RaisePanel->shown());
    }
}

TEST_F(ActionPanel, TheSliderRoundsHalvesToEvenAndTicksAtMostEvery70Milliseconds)
{
    open(0, 100);
    // Drops whatever opening the panel may have played, so that only the slider's own ticks are
    // counted below.
    takeSounds();
    struct Case
    {
        double value;
        qint64 raise;
    };
    // The halves are chosen to tell the rounding rules apart: rounding halves up would turn 2.5
    // into 3, and truncating would turn 3.5 into 3.
    for (const Case c : { Case { 2.5, 2 }, Case { 3.5, 4 }, Case { 10.49, 10 }, Case { 11.5, 12 } }) {
        panel.RaisePanelSlider->setValue(c.value);
        EXPECT_EQ(panel.raiseValue, c.raise) << c.value;
    }
    EXPECT_EQ(panel.RaisePanelTitleTxt->text(), QStringLiteral("12"));
    EXPECT_EQ(takeSounds(), QStringList { "CoinCollect" }) << "four changes in one moment, one tick";

    // The change at 60 ms is silent, and the one at 80 ms ticks. The silent change must not
    // restart the wait, or the second would come only 20 ms after it and be silent too.
    loop.step(0.06);
    panel.RaisePanelSlider->setValue(20);
    EXPECT_TRUE(takeSounds().isEmpty());
    loop.step(0.02);
    panel.RaisePanelSlider->setValue(21);
    EXPECT_EQ(takeSounds(), QStringList { "CoinCollect" });
}

TEST_F(ActionPanel, EveryChoiceSendsOneRequestWithTheIdAndRoomAndHidesThePanel)
{
    struct Case
    {
        // A pointer to member lets one loop press a different button of the same panel in each
        // case.
        Button *YouPanelManager::*button;
        const char *event;
        const char *text;
    };
    const Case cases[] = {
        { &YouPanelManager::BetBtnObj, "BET", R"({"ID":"42","Room":"7"})" },
        { &YouPanelManager::CallBtnObj, "BET", R"({"ID":"42","Room":"7"})" },
        { &YouPanelManager::CheckBtnObj, "CHECK", R"({"ID":"42","Room":"7"})" },
        { &YouPanelManager::FoldBtnObj, "FOLD", R"({"ID":"42","Room":"7"})" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        sender.sent.clear();
        open(100, 1000);
        (panel.*c.button)->press();
        // Comparing the whole list also catches a request sent twice. The text is matched exactly,
        // so the order of the JSON keys matters; bet and call share the event "BET".
        EXPECT_EQ(
            sender.sent, (QList<FakeRequestSender::Request> { { c.event, QString::fromLatin1(c.text) } }));
        EXPECT_FALSE(panel.shown());
    }

    sender.sent.clear();
    open(100, 1000);
    // Raise sends nothing by itself: it opens the raise panel and gives its place to the confirm
    // button, which sends the amount. One plus step takes 100 to 200.
    panel.RaiseBtnObj->press();
    EXPECT_TRUE(panel.RaisePanel->shown());
    EXPECT_TRUE(panel.ConfirmBtnObj->shown());
    EXPECT_FALSE(panel.RaiseBtnObj->shown());
    panel.PlusBtn->press();
    panel.ConfirmBtnObj->press();
    EXPECT_EQ(sender.sent,
        (QList<FakeRequestSender::Request> {
            { "RAISE", QStringLiteral(R"({"Raise":"200","Room":"7","ID":"42"})") } }));
    // Confirming also undoes the swap of the raise and confirm buttons, so the next turn starts
    // from the closed raise panel.
    EXPECT_FALSE(panel.shown());
    EXPECT_FALSE(panel.RaisePanel->shown());
    EXPECT_FALSE(panel.ConfirmBtnObj->shown());
    EXPECT_TRUE(panel.RaiseBtnObj->shown());
}

TEST_F(ActionPanel, ShortcutsPressTheShownControlOnlyWhileThePanelIsShown)
{
    EXPECT_FALSE(panel.onShortcut(Qt::Key_F)) << "no panel, no fold";
    EXPECT_TRUE(sender.sent.isEmpty());

    open(100, 1000);
    panel.ShowCheckAction();
    // A shortcut returns false when its button is not shown, and the size check further down
    // proves that the refused keys sent nothing.
    EXPECT_FALSE(panel.onShortcut(Qt::Key_Return)) << "confirm is hidden until the raise panel opens";
    EXPECT_FALSE(panel.onShortcut(Qt::Key_B)) << "no bet button in this set";
    EXPECT_FALSE(panel.onShortcut(Qt::Key_Q));
    EXPECT_TRUE(panel.onShortcut(Qt::Key_C));
    ASSERT_EQ(sender.sent.size(), 1);
    EXPECT_EQ(sender.sent[0].name, QStringLiteral("CHECK"));

    open(100, 1000);
    // With false as the second argument the raise key has no effect. C now presses call and sends
    // "BET", where the check set sent "CHECK" for the same key.
    panel.ShowCallAction(QStringLiteral("ALLIN"), false);
    EXPECT_FALSE(panel.onShortcut(Qt::Key_R));
    EXPECT_TRUE(panel.onShortcut(Qt::Key_C));
    EXPECT_EQ(sender.sent.last().name, QStringLiteral("BET"));

    open(100, 1000);
    panel.ShowCallAction(QStringLiteral("1Th"), true);
    EXPECT_TRUE(panel.onShortcut(Qt::Key_R));
    EXPECT_TRUE(panel.onShortcut(Qt::Key_Plus));
    EXPECT_TRUE(panel.onShortcut(Qt::Key_Return));
    EXPECT_EQ(sender.sent.last().name, QStringLiteral("RAISE"));
    EXPECT_EQ(sender.sent.last().text, QStringLiteral(R"({"Raise":"200","Room":"7","ID":"42"})"));

    open(100, 1000);
    EXPECT_TRUE(panel.onShortcut(Qt::Key_F));
    EXPECT_EQ(sender.sent.last().name, QStringLiteral("FOLD"));
}

// The quick bets are sized from the pot the table keeps (the server's pot at the last board
// card and the bets on the felt since), played through the table's own events.
TEST_F(ActionPanel, QuickBetsAddTheCallAndAShareOfThePotAfterItWithinTheMinimumRaiseAndTheStack)
{
    struct Case
    {
        const char *situation;
        qint64 boardPot; ///< the pot at the flop, or -1 before it
        QList<std::pair<qint32, qint64>> raises; ///< seat and its total in the round
        qint64 call, minRaise, stack;
        std::array<qint64, 3> expected; ///< half the pot, three quarters, the pot
    };
    // Each amount is the call plus a share of the pot after calling, rounded down, then held
    // between the minimum raise and the stack. For the big blind case: 200 + 500 / 2 = 450, 200 +
    // 375 = 575 and 200 + 500 = 700. For the short stack even half the pot, 1000 + 6000 / 2 =
    // 4000, is cut to 2500.
    const Case cases[] = {
        // Blinds 100 and 200: 300 in the middle, 500 after the call of 200.
        { "preflop facing the big blind", -1, {}, 200, 400, 10000, { 450, 575, 700 } },
        { "preflop facing a raise to 600", -1, { { 1, 600 } }, 600, 1000, 10000, { 1300, 1650, 2000 } },
        { "flop bet of 600 into 1200", 1200, { { 1, 600 } }, 600, 1200, 10000, { 1800, 2400, 3000 } },
        { "flop checked to the player", 1000, {}, 0, 200, 10000, { 500, 750, 1000 } },
        { "an odd pot rounds down", 1001, {}, 0, 200, 10000, { 500, 750, 1001 } },
        { "the minimum raise is above every share", 1000, {}, 0, 2000, 10000, { 2000, 2000, 2000 } },
        { "a short stack", 4000, { { 2, 1000 } }, 1000, 2000, 2500, { 2500, 2500, 2500 } },
        { "the stack cuts only the pot", 4000, {}, 0, 200, 2500, { 2000, 2500, 2500 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        // Without the reset and fresh seats, bets and pot from the previous case would count
        // towards this one.
        table.Reset();
        for (qint32 seat = 0; seat < 3; ++seat)
            join(seat);
        postBlinds(0, 1, 2, 200);
        // Once the board card brings a pot, the blinds are no longer counted on top: a flop pot of
        // 1200 with a bet of 600 makes 1800 before the call.
        if (c.boardPot >= 0)
            feed(&TableManager::OnCenterCardOpenConnected,
                QStringLiteral(R"({"PotValue":"%1","CenterCardValue":1})")
                    .arg(c.boardPot)
                    .toUtf8()
                    .constData());
        // The amount is the seat's total for the round, not an addition. Seat 1 going to 600
        // replaces its small blind of 100, so the middle holds 600 + 200 = 800.
        for (const auto &[seat, total] : c.raises)
            feed(&TableManager::OnRAISEConnected,
                QStringLiteral(R"({"Seat":%1,"BetAmount":%2,"Chips":5000})")
                    .arg(seat)
                    .arg(total)
                    .toUtf8()
                    .constData());
        // The player's current bet is 0, so the whole MaxBet is still to be called.
        feed(&TableManager::OnStartPlayConnected,
            QStringLiteral(
                R"({"CurrPlay":0,"MaxBet":%1,"Chips":%2,"StartBetAmount":200,"CurrBet":0,"MinRaise":%3})")
                .arg(c.call)
                .arg(c.stack)
                .arg(c.minRaise)
                .toUtf8()
                .constData());
        ASSERT_TRUE(panel.shown());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(panel.QuickBetBtns[i]->shown());
            EXPECT_EQ(
                panel.QuickBetTxts[i]->text(), ChipFormat::ConvertMillion(QString::number(c.expected[i])));
            EXPECT_EQ(panel.QuickBetTxts[i]->exactText(), ChipFormat::ChipsToTxt(c.expected[i]));
            // The three are pressed in turn without reopening, so each must set the raise outright
            // rather than add to the last one.
            panel.QuickBetBtns[i]->press();
            EXPECT_EQ(panel.raiseValue, c.expected[i]);
            EXPECT_EQ(panel.RaisePanelSlider->value(), double(c.expected[i]));
        }
    }
}

TEST_F(ActionPanel, AQuickBetIsSentAsTheRaiseAndHasItsKeyOnlyWhileTheRaisePanelShows)
{
    for (qint32 seat = 0; seat < 3; ++seat)
        join(seat);
    postBlinds(0, 1, 2, 200);
    feed(&TableManager::OnStartPlayConnected,
        R"({"CurrPlay":0,"MaxBet":200,"Chips":10000,"StartBetAmount":200,"CurrBet":0,"MinRaise":400})");
    EXPECT_FALSE(panel.onShortcut(Qt::Key_3)) << "the raise panel is closed";
    panel.RaiseBtnObj->press();
    // Key 3 picks the full pot, 700, and key 1 then replaces it with half the pot, 450; only the
    // last choice is sent.
    EXPECT_TRUE(panel.onShortcut(Qt::Key_3));
    EXPECT_EQ(panel.raiseValue, 700);
    EXPECT_TRUE(panel.onShortcut(Qt::Key_1));
    EXPECT_EQ(panel.raiseValue, 450);
    panel.ConfirmBtnObj->press();
    EXPECT_EQ(sender.sent,
        (QList<FakeRequestSender::Request> {
            { "RAISE", QStringLiteral(R"({"Raise":"450","Room":"7","ID":"42"})") } }));
}

TEST_F(ActionPanel, QuickBetsAreNotOfferedWithoutAPotAndNeverOverflow)
{
    open(100, 1000);
    for (Button *button : panel.QuickBetBtns)
        EXPECT_FALSE(button->shown()) << "no turn has said what is in the middle";

    // Pot plus call would overflow a qint64 here, so the sum has to stop at the limit and each
    // share must come out as the whole stack.
    panel.potValue = std::numeric_limits<qint64>::max();
    panel.callValue = std::numeric_limits<qint64>::max();
    open(100, std::numeric_limits<qint64>::max());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel.quickBet(i), std::numeric_limits<qint64>::max());
}

} // namespace
