/*
 * Drives a controller on a stepped frame loop and checks what a press of the back key does. An
 * open dialog takes the press first, then whatever was opened last, and a press on a bare screen
 * counts towards leaving: less than two seconds after the stored backPressedTime it opens the exit
 * dialog, otherwise it logs the toast text and stores the new time. The last two tests cover the
 * connection error, which appears in the same dialog window when reconnecting goes on too long or
 * fails.
 */
#include "controller_fixture.h"
#include "controls/animator.h"
#include "controls/button.h"
#include "controls/label.h"
#include "core/screen_managers.h"
#include "shop/shop_manager.h"
#include "social/social_manager.h"
#include "social/social_panels.h"
#include "table/table_manager.h"
#include "table/you_panel_manager.h"
#include "ui/dialogue_controller.h"
#include "ui/ui_manager.h"

namespace {

class BackKey : public ControllerFixture
{
protected:
    // Steps to @p at seconds after the start and presses back in the frame that reaches it
    // (frames of 1/8 s, so the times add up exactly).
    void pressBackAt(double at)
    {
        // The loop stops one frame short, at 2.875 for a press at 3.0, so that the press is
        // handled in the frame that ends at the wanted time. The times within a test must
        // therefore rise.
        stepTo(loop, at - frame, frame);
        loop.pressBack();
        loop.step(frame);
        // An exact comparison works because multiples of 1/8 have no rounding error in binary. A
        // failure here leaves only this helper; the test itself goes on.
        ASSERT_EQ(loop.time(), at);
    }
    static constexpr double frame = 0.125;

    [[nodiscard]] DialogueController *dialog() const
    {
        // Null while there is no dialogue object. exitDialogShown() allows for that, closeDialog()
        // does not, so it is called only after the dialog was seen.
        return qobject_cast<DialogueController *>(manager->uiManager()->dialogueObject());
    }
    // True for whatever the window is showing, the connection error included; the title has to be
    // checked to tell the dialogs apart.
    [[nodiscard]] bool exitDialogShown() const { return dialog() && dialog()->shown(); }
    void closeDialog() const { dialog()->cancelButton()->press(); }
};

TEST_F(BackKey, APressDuringTheFirstTwoSecondsOpensTheExitDialogAtOnce)
{
    manager->Start();
    // No press has come before this one, so the first two seconds after the start count as an open
    // window.
    pressBackAt(1.0);
    ASSERT_TRUE(exitDialogShown());
    EXPECT_EQ(dialog()->titleText()->text(), QStringLiteral("Are you sure?"));
    EXPECT_EQ(dialog()->shortTitleText()->text(), QStringLiteral("You want to exit from the application"));
    EXPECT_EQ(dialog()->headerText()->text(), QStringLiteral("EXIT APP"));
    EXPECT_FALSE(dialog()->isCancelable());
    EXPECT_EQ(manager->uiManager()->toastMessageQueue().size(), 0);

    dialog()->confirmButton()->press();
    EXPECT_EQ(device.quitCalls, 1) << "Exit quits";
}

TEST_F(BackKey, DoublePressWindowOfTwoSeconds)
{
    manager->Start();
    pressBackAt(3.0); // first press: the toast, and a new window starts
    EXPECT_FALSE(exitDialogShown());
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Press back again to exit")));
    EXPECT_EQ(manager->backKey().backPressedTime, 3.0);

    pressBackAt(4.5); // 1.5 s later: the dialog
    ASSERT_TRUE(exitDialogShown());
    closeDialog();
    EXPECT_EQ(device.quitCalls, 0) << "Cancel does nothing more";
    EXPECT_EQ(manager->backKey().backPressedTime, 3.0) << "a press that opens the dialog keeps the window";

    pressBackAt(4.875); // 1.875 s after the first: the dialog again
    EXPECT_TRUE(exitDialogShown());
    closeDialog();

    // Without the first toast line in the log, the check below can only find a new one. The press
    // at 5.0 also shows that the window's end is exclusive, as 5.0 - 3.0 is exactly 2, and that it
    // still runs from 3.0 although two presses came in between.
    log.clear();
    pressBackAt(5.0); // 2 s after the first: a toast again and a new window
    EXPECT_FALSE(exitDialogShown());
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Press back again to exit")));
    EXPECT_EQ(manager->backKey().backPressedTime, 5.0);
}

TEST_F(BackKey, ClosesTheTopmostDialogOrPanelFirstAndCountsOnlyOnABareScreen)
{
    manager->Start();
    stepFor(3.0); // past the first two seconds, so a counted press shows the toast
    manager->LoadMenuScene();
    Node *friends = manager->social()->friendsPanel;
    Node *shop = manager->shop()->inAppPanel;
    SettingsPanelManager &settings = *manager->settingsPanelManager();
    // The log is not cleared in this test, so this answers for all presses so far, not just the
    // latest.
    const auto counted
        = [&] { return log.contains(LogLevel::Info, QStringLiteral("Press back again to exit")); };

    // Friends, then the shop over it, then friends opened again: friends is on top.
    friends->setShown(true);
    shop->setShown(true);
    friends->setShown(false);
    friends->setShown(true);
    // Opened after both panels, the sheet is on top of friends, with the shop at the bottom; the
    // next three presses close them in that order.
    settings.ClickSettings();
    pressBackAt(3.25);
    EXPECT_FALSE(settings.animator()->flag(QStringLiteral("setting"))) << "the sheet opened last";
    pressBackAt(3.5);
    EXPECT_FALSE(friends->shown());
    EXPECT_TRUE(shop->shown());
    pressBackAt(3.75);
    EXPECT_FALSE(shop->shown());
    EXPECT_FALSE(counted()) << "a press that closes something is not a press towards leaving";

    // A dialog goes before any panel: as a press beside it when it allows that, else as Cancel.
    friends->setShown(true);
    std::optional<bool> answer;
    const auto ask = [&](bool cancelable) {
        // Empty means that the callback has not run. Without the reset, the answer to an earlier
        // dialog could pass for the answer to this one.
        answer.reset();
        manager->uiManager()->ShowDialogueWindow(
            QStringLiteral("Sure?"), QString(), [&](bool confirmed) { answer = confirmed; }, cancelable,
            QStringLiteral("ASK"), QStringLiteral("No"), QStringLiteral("Yes"));
    };
    ask(true);
    pressBackAt(4.0);
    EXPECT_FALSE(dialog()->shown());
    EXPECT_EQ(answer, std::nullopt);
    ask(false);
    pressBackAt(4.25);
    EXPECT_FALSE(dialog()->shown());
    EXPECT_EQ(answer, std::optional(false));
    EXPECT_TRUE(friends->shown());
    // Friends stayed open behind both dialogs, since a press closes one thing at a time; now its
    // turn has come.
    pressBackAt(4.5);
    EXPECT_FALSE(friends->shown());
    EXPECT_FALSE(counted());

    pressBackAt(4.75);
    EXPECT_TRUE(counted()) << "on the bare menu the press counts";
}

TEST_F(BackKey, ClosingTheRaisePanelIsNotAPressTowardsLeaving)
{
    manager->Start();
    stepFor(3.0);
    manager->LoadGameScene();
    YouPanelManager &you = *manager->table()->youPanel;
    you.setShown(true); // the player's turn, with the raise panel open
    you.RaisePanel->setShown(true);
    // effectiveShown() is false under a hidden ancestor, so this makes sure that the panel is
    // really open before the press.
    ASSERT_TRUE(you.RaisePanel->effectiveShown());
    pressBackAt(3.25);
    EXPECT_FALSE(you.RaisePanel->shown());
    EXPECT_FALSE(log.contains(LogLevel::Info, QStringLiteral("Press back again to exit")));
    pressBackAt(3.5);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Press back again to exit")));
}

TEST_F(BackKey, TenthReconnectAttemptOpensTheConnectionErrorDialog)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.1);
    link->fireDisconnected(QStringLiteral("transport close"));
    // Nine attempts must leave the window closed and the tenth must open it, which pins the limit
    // from both sides.
    for (int attempt = 1; attempt <= 9; ++attempt)
        link->fireReconnectAttempt(attempt);
    loop.step(0.1);
    EXPECT_FALSE(exitDialogShown());

    link->fireReconnectAttempt(10);
    loop.step(0.1);
    ASSERT_TRUE(exitDialogShown());
    EXPECT_EQ(dialog()->titleText()->text(), QStringLiteral("Connection Error"));
    EXPECT_TRUE(dialog()->isCancelable());
    dialog()->background()->press();
    EXPECT_EQ(device.quitCalls, 0) << "the background only closes it";

    // The dialog was dismissed, and a further attempt beyond the tenth brings it up again, here to
    // try its other way out.
    link->fireReconnectAttempt(11);
    loop.step(0.1);
    ASSERT_TRUE(exitDialogShown());
    // Cancel quits here, unlike in the exit dialog, where it only closes the window.
    dialog()->cancelButton()->press();
    EXPECT_EQ(device.quitCalls, 1) << "either button quits";
}

TEST_F(BackKey, GivingUpBringsTheConnectionErrorDialogBackAfterItWasDismissed)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.1);
    link->fireDisconnected(QStringLiteral("transport close"));
    link->fireReconnectAttempt(10);
    loop.step(0.1);
    ASSERT_TRUE(exitDialogShown());
    dialog()->background()->press();
    loop.step(0.1);
    ASSERT_FALSE(exitDialogShown());

    // No further attempt is fired after the dismissal, so the dialog can owe its return only to
    // the failure event.
    link->fireReconnectFailed();
    loop.step(0.1);
    ASSERT_TRUE(exitDialogShown());
    EXPECT_EQ(dialog()->titleText()->text(), QStringLiteral("Connection Error"));
    EXPECT_TRUE(log.contains(LogLevel::Error, QStringLiteral("Reconnection failed")));
}

} // namespace
