/*
 * Checks the panel on which a player chooses an action, through its buttons, its slider and its
 * keyboard shortcuts. Each test sets the turn's amounts, opens the panel and reads back the raise
 * value, the labels, the sounds or the requests sent. The raise value is the shared state: buttons
 * and slider both change it, and the confirm button sends it. A sent choice hides the panel, so a
 * test has to open it again before the next one.
 */
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

// TableFixture is a protected base, which still lets the TEST_F bodies use its members, since each
// test is a class derived from this one.
class ActionPanel : public ::testing::Test, protected TableFixture
{
protected:
    // The player id 42 and room 7 are the values expected in every request below.
    ActionPanel()
    {
        wire::PlayerData me;
        me.ID = 42;
        profile.fill(me);
        startingValues.room = 7;
    }

    /// The panel opened for a turn with these amounts.
    void open(qint64 initRaise, qint64 total)
    {
        // The amounts have to be in place before the panel is shown, because the slider range and
        // the labels are taken from them.
        panel.initRaiseValue = initRaise;
        panel.raiseValue = initRaise;
        panel.rTotalChips = total;
        panel.ShowYouPanel();
    }

    YouPanelManager &panel = *table.youPanel;
};

// One step equals the minimum raise of 200,000. Going up, the value stops at the stack of
// 1,000,000; going down from 400,000, it stops at 200,000 and does not reach zero.
TEST_F(ActionPanel, PlusAndMinusStepByTheMinimumRaiseWithinTheStack)
{
    open(200000, 1000000);
    QList<qint64> seen;
    for (int i = 0; i < 5; ++i) {
        panel.PlusBtn->press();
        seen.append(panel.raiseValue);
    }
    EXPECT_EQ(seen, (QList<qint64> { 400000, 600000, 800000, 1000000, 1000000 }));
    EXPECT_EQ(panel.RaisePanelSlider->value(), 1000000);
    EXPECT_EQ(panel.RaisePanelTitleTxt->text(), QStringLiteral("1M"));

    seen.clear();
    panel.raiseValue = 400000;
    for (int i = 0; i < 2; ++i) {
        panel.MinusBtn->press();
        seen.append(panel.raiseValue);
    }
    EXPECT_EQ(seen, (QList<qint64> { 200000, 200000 }));
}

TEST_F(ActionPanel, HalfFullAndAllInWorkOnTheOwnStack)
{
    // An odd stack shows the rounding: half of 1,000,001 is expected as 500,000, while the full
    // amount keeps its last chip.
    open(1, 1000001);
    panel.HalfPotBtn->press();
    EXPECT_EQ(panel.raiseValue, 500000);
    panel.FullPotBtn->press();
    EXPECT_EQ(panel.raiseValue, 1000001);
    // Moves the value away from the full stack first, otherwise the all-in press would have
    // nothing to change.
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
    // In the first case the quarters of 40B stand as they are. In the second, the quarters of 4M
    // are 1M, 2M and 3M, and the minimum raise of 3M lifts the lower two.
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
        EXPECT_EQ(panel.RaisePanelSlider->maximum(), double(c.total));
        EXPECT_FALSE(panel.RaisePanel->shown());
    }
}

// Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
TEST_F(ActionPanel, TheSliderRoundsHalvesToEvenAndTicksAtMostEvery70Milliseconds)
{
    open(0, 100);
    // Discards the sounds made by opening the panel, so that the slider's ticks are counted alone.
    takeSounds();
    struct Case
    {
        double value;
        qint64 raise;
    };
    for (const Case c : { Case { 2.5, 2 }, Case { 3.5, 4 }, Case { 10.49, 10 }, Case { 11.5, 12 } }) {
        panel.RaisePanelSlider->setValue(c.value);
        EXPECT_EQ(panel.raiseValue, c.raise) << c.value;
    }
    EXPECT_EQ(panel.RaisePanelTitleTxt->text(), QStringLiteral("12"));
    EXPECT_EQ(takeSounds(), QStringList { "CoinCollect" }) << "four changes in one moment, one tick";

    loop.step(0.06);
    panel.RaisePanelSlider->setValue(20);
    EXPECT_TRUE(takeSounds().isEmpty());
    // Now 80 ms have passed since the last tick, but just 20 ms since the silent change. The tick
    // heard here shows that a silent change does not restart the wait.
    loop.step(0.02);
    panel.RaisePanelSlider->setValue(21);
    EXPECT_EQ(takeSounds(), QStringList { "CoinCollect" });
}

TEST_F(ActionPanel, EveryChoiceSendsOneRequestWithTheIdAndRoomAndHidesThePanel)
{
    struct Case
    {
        // A pointer to member lets the table name a button of the panel, so one loop can press all
        // four.
        Button *YouPanelManager::*button;
        const char *event;
        const char *text;
    };
    // Bet and call send the same BET event; nothing in the request tells them apart.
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
        EXPECT_EQ(
            sender.sent, (QList<FakeRequestSender::Request> { { c.event, QString::fromLatin1(c.text) } }));
        EXPECT_FALSE(panel.shown());
    }

    sender.sent.clear();
    open(100, 1000);
    panel.RaiseBtnObj->press();
    EXPECT_TRUE(panel.RaisePanel->shown());
    EXPECT_TRUE(panel.ConfirmBtnObj->shown());
    EXPECT_FALSE(panel.RaiseBtnObj->shown());
    // One step up from the minimum of 100 gives the 200 expected in the request.
    panel.PlusBtn->press();
    panel.ConfirmBtnObj->press();
    EXPECT_EQ(sender.sent,
        (QList<FakeRequestSender::Request> {
            { "RAISE", QStringLiteral(R"({"Raise":"200","Room":"7","ID":"42"})") } }));
    EXPECT_FALSE(panel.shown());
    // Sending also puts the raise controls back, so the next turn starts with the raise button and
    // not with confirm.
    EXPECT_FALSE(panel.RaisePanel->shown());
    EXPECT_FALSE(panel.ConfirmBtnObj->shown());
    EXPECT_TRUE(panel.RaiseBtnObj->shown());
}

// A shortcut returns true when it pressed something. Which keys work follows the buttons shown: C
// checks or calls depending on the set, and Return needs the raise panel open.
TEST_F(ActionPanel, ShortcutsPressTheShownControlOnlyWhileThePanelIsShown)
{
    EXPECT_FALSE(panel.onShortcut(Qt::Key_F)) << "no panel, no fold";
    EXPECT_TRUE(sender.sent.isEmpty());

    open(100, 1000);
    panel.ShowCheckAction();
    EXPECT_FALSE(panel.onShortcut(Qt::Key_Return)) << "confirm is hidden until the raise panel opens";
    EXPECT_FALSE(panel.onShortcut(Qt::Key_B)) << "no bet button in this set";
    EXPECT_FALSE(panel.onShortcut(Qt::Key_Q));
    EXPECT_TRUE(panel.onShortcut(Qt::Key_C));
    ASSERT_EQ(sender.sent.size(), 1);
    EXPECT_EQ(sender.sent[0].name, QStringLiteral("CHECK"));

    open(100, 1000);
    // With false as the second argument raising is not on offer, so R does nothing, while C still
    // calls and sends BET.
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

} // namespace
