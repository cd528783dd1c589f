/*
 * Drives the back key and lost connections through simulated frames and checks which dialog or
 * toast follows. Key presses and link callbacks take effect in a later frame, so each is followed
 * by a step before the result is read. The exit question and the connection error use the same
 * dialogue object, so the tests tell them apart by title.
 */
#include "controller_fixture.h"
#include "controls/button.h"
#include "controls/label.h"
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
        // For 3.0 this stops at 2.875, queues the press and lets the last frame land on 3.0. Times
        // must be multiples of 0.125 and rise within a test, because the final check compares
        // doubles exactly.
        stepTo(loop, at - frame, frame);
        loop.pressBack();
        loop.step(frame);
        ASSERT_EQ(loop.time(), at);
    }
    static constexpr double frame = 0.125;

    [[nodiscard]] DialogueController *dialog() const
    {
        // Gives null when there is no dialogue object or it has another type. exitDialogShown()
        // allows for that, but closeDialog() doesn't, so assert that the dialog is shown first.
        return qobject_cast<DialogueController *>(manager->uiManager()->dialogueObject());
    }
    [[nodiscard]] bool exitDialogShown() const { return dialog() && dialog()->shown(); }
    void closeDialog() const { dialog()->cancelButton()->press(); }
};

TEST_F(BackKey, APressDuringTheFirstTwoSecondsOpensTheExitDialogAtOnce)
{
    manager->Start();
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

    // Still measured from 3.0, since the press at 4.5 left the window where it was.
    pressBackAt(4.875); // 1.875 s after the first: the dialog again
    EXPECT_TRUE(exitDialogShown());
    closeDialog();

    // Without this, the message logged by the press at 3.0 would satisfy the check below.
    log.clear();
    // The difference is exactly 2.0, so the end of the window no longer counts as inside it.
    pressBackAt(5.0); // 2 s after the first: a toast again and a new window
    EXPECT_FALSE(exitDialogShown());
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Press back again to exit")));
    EXPECT_EQ(manager->backKey().backPressedTime, 5.0);
}

TEST_F(BackKey, TenthReconnectAttemptOpensTheConnectionErrorDialog)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.1);
    link->fireDisconnected(QStringLiteral("transport close"));
    // All nine attempts arrive before one step, and none of them may open the dialog.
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

    // A later attempt opens the dismissed dialog again, so the limit is ten or more and not ten
    // alone.
    link->fireReconnectAttempt(11);
    loop.step(0.1);
    ASSERT_TRUE(exitDialogShown());
    // The same button that merely closes the exit question quits the application here.
    dialog()->cancelButton()->press();
    EXPECT_EQ(device.quitCalls, 1) << "either button quits";
}

TEST_F(BackKey, GivingUpBringsTheConnectionErrorDialogBackAfterItWasDismissed)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.1);
    link->fireDisconnected(QStringLiteral("transport close"));
    // Jumps straight to ten without the nine before it: the reported number decides, not a count
    // of calls.
    link->fireReconnectAttempt(10);
    loop.step(0.1);
    ASSERT_TRUE(exitDialogShown());
    dialog()->background()->press();
    loop.step(0.1);
    ASSERT_FALSE(exitDialogShown());

    // Giving up is a callback of its own and needs no further attempt to bring the dialog back.
    link->fireReconnectFailed();
    loop.step(0.1);
    ASSERT_TRUE(exitDialogShown());
    EXPECT_EQ(dialog()->titleText()->text(), QStringLiteral("Connection Error"));
    EXPECT_TRUE(log.contains(LogLevel::Error, QStringLiteral("Reconnection failed")));
}

} // namespace
