/*
 * Tests the message dialog that the UI service shows on the canvas. One shared dialog is created
 * on first use, then refilled and brought to the front for each later message, while a stacked one
 * can be opened on top of it. The tests press the dialog's controls directly and compare the
 * answers given to callbacks, the click sounds and the log lines. They also cover a missing
 * canvas, a template without a controller, and the update notice, which can open a web address or
 * quit.
 */
#include "ui/dialogue_controller.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct DialogFixture : UiFixture
{
    /// A callback that records "tag:true" or "tag:false".
    UIManager::DialogueCallback recorder(const QString &tag)
    {
        // The tag is captured by value, because the reference passed in may be gone by the time a
        // button is pressed.
        return [this, tag](bool ok) {
            calls.append(tag + (ok ? QStringLiteral(":true") : QStringLiteral(":false")));
        };
    }
    void show(const QString &title, const UIManager::DialogueCallback &cb, bool cancelable)
    {
        // The description is derived from the title, and the button texts are always "No" for
        // cancel and "Yes" for confirm.
        ui.ShowDialogueWindow(title, title + QStringLiteral(" text"), cb, cancelable,
            QStringLiteral("HEADER"), QStringLiteral("No"), QStringLiteral("Yes"));
    }
    // Null both when there is no shared dialog and when the object made for it is not a
    // DialogueController.
    [[nodiscard]] DialogueController *dialog() const
    {
        return qobject_cast<DialogueController *>(ui.dialogueObject());
    }

    QStringList calls;
};

struct DialogCase
{
    const char *name;
    // Opens dialogs and presses their controls; the expected results are checked afterwards in one
    // place.
    std::function<void(DialogFixture &)> act;
    QStringList calls; ///< callback answers, in order
    // False differs from empty: a dismissed dialog still exists, but is hidden.
    std::optional<bool> shown; ///< empty: no shared dialog may exist
    int clicks; ///< ButtonClick effects played
    // Follows the cancelable flag of the dialog shown last, and is compared if a dialog exists.
    bool closeShown;
    QString logLine; ///< an info line that must have been written (empty: none checked)
};

TEST(Dialogue, EdgeCasesOfTheCallbackContract)
{
    const DialogCase cases[] = {
        { "replacing an open dialog calls only the newer callback",
            [](DialogFixture &f) {
                f.show("First", f.recorder("first"), true);
                // The first callback is dropped without an answer, so its caller never hears that
                // the dialog was replaced.
                f.show("Second", f.recorder("second"), false);
                EXPECT_EQ(f.dialog()->titleText()->text(), "Second");
                EXPECT_EQ(f.dialog()->confirmButton()->label()->text(), "Yes");
                f.dialog()->confirmButton()->press();
            },
            { "second:true" }, false, 1, false, "Confirm button clicked" },
        { "cancel answers false",
            [](DialogFixture &f) {
                f.show("Q", f.recorder("a"), false);
                f.dialog()->cancelButton()->press();
            },
            { "a:false" }, false, 1, false, "Cancel button clicked" },
        { "background press on a non-cancelable dialog leaves it on screen",
            [](DialogFixture &f) {
                f.show("Q", f.recorder("a"), false);
                // Writes a log line, but makes no click sound and gives no answer, and the dialog
                // stays open.
                f.dialog()->background()->press();
            },
            {}, true, 0, false, "Background clicked and cancelable is: False" },
        { "background press on a cancelable dialog hides it without sound or callback",
            [](DialogFixture &f) {
                f.show("Q", f.recorder("a"), true);
                // Here the dialog closes without any answer. A caller that allows cancelling this
                // way must not count on being called back.
                f.dialog()->background()->press();
            },
            {}, false, 0, true, "Background clicked and cancelable is: True" },
        { "empty callback: confirm hides and calls nothing",
            [](DialogFixture &f) {
                f.show("Q", {}, true);
                f.dialog()->confirmButton()->press();
            },
            {}, false, 1, true, "" },
        { "empty callback: cancel hides and calls nothing",
            [](DialogFixture &f) {
                f.show("Q", {}, false);
                f.dialog()->cancelButton()->press();
            },
            {}, false, 1, false, "" },
        { "show false without a dialog does nothing",
            [](DialogFixture &f) {
                // The last argument asks for hiding. With nothing to hide, no dialog is made and
                // the callback passed in is not called.
                f.ui.ShowDialogueWindow("Q", "d", f.recorder("a"), true, "H", "No", "Yes", false);
            },
            {}, std::nullopt, 0, false, "" },
        { "show false dismisses an open dialog with false and a click",
            [](DialogFixture &f) {
                f.show("Q", f.recorder("open"), true);
                // The answer goes to the callback of this second call, while the one given when
                // the dialog was opened is dropped.
                f.ui.ShowDialogueWindow("Q", "d", f.recorder("dismiss"), true, "H", "No", "Yes", false);
            },
            { "dismiss:false" }, false, 1, true, "" },
        { "the close control presses cancel",
            [](DialogFixture &f) {
                f.show("Q", f.recorder("a"), true);
                // Goes through the cancel button, so it gives the same answer, sound and log line
                // as pressing that.
                f.dialog()->closeButton()->press();
            },
            { "a:false" }, false, 1, true, "Cancel button clicked" },
        { "the update notice has no close control",
            [](DialogFixture &f) { f.ui.ShowUpdatePopup("2.0.0", "https://example.org/felt"); }, {}, true, 0,
            false, "Show Dialogue: Update Available description: A new version is available: 2.0.0" },
    };
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case, so sounds and answers are not carried over from the one before.
        DialogFixture f;
        LogCapture log;
        c.act(f);
        EXPECT_EQ(f.calls, c.calls);
        if (c.shown) {
            ASSERT_NE(f.dialog(), nullptr);
            EXPECT_EQ(f.dialog()->shown(), *c.shown);
            EXPECT_EQ(f.dialog()->closeButton()->shown(), c.closeShown);
        } else {
            EXPECT_EQ(f.ui.dialogueObject(), nullptr);
        }
        EXPECT_EQ(played(f.audioOut, SfxType::ButtonClick), c.clicks);
        if (!c.logLine.isEmpty()) {
            EXPECT_TRUE(log.contains(LogLevel::Info, c.logLine)) << log.lines().join('\n').toStdString();
        }
    }
}

TEST(Dialogue, FillsEveryTextAndLogsTheDialog)
{
    DialogFixture f;
    LogCapture log;
    // After the callback and the cancelable flag come the header, the cancel text and the confirm
    // text, in that order.
    f.ui.ShowDialogueWindow(
        "Are you sure?", "You want to exit from the application", {}, false, "EXIT APP", "Cancel", "Exit");
    DialogueController *d = f.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->headerText()->text(), "EXIT APP");
    EXPECT_EQ(d->titleText()->text(), "Are you sure?");
    // The description ends up in the field called shortTitleText.
    EXPECT_EQ(d->shortTitleText()->text(), "You want to exit from the application");
    EXPECT_EQ(d->cancelButton()->label()->text(), "Cancel");
    EXPECT_EQ(d->confirmButton()->label()->text(), "Exit");
    EXPECT_FALSE(d->isCancelable());
    // Compares the complete list, so one message may write just one info line.
    EXPECT_EQ(log.lines(LogLevel::Info),
        QStringList { "Show Dialogue: Are you sure? description: You want to exit from the application" });
}

TEST(Dialogue, IsTheSameSharedDialogDrawnLastOnTheCanvas)
{
    DialogFixture f;
    f.show("One", {}, true);
    Node *first = f.ui.dialogueObject();
    EXPECT_EQ(first->parentNode(), f.canvas);
    // Later siblings are drawn over earlier ones, so the last place among the canvas's children is
    // the top.
    EXPECT_EQ(first->siblingIndex(), f.canvas->childCount() - 1);

    // A panel placed later is drawn above the hidden dialog until it shows again.
    f.dialog()->confirmButton()->press();
    Node *panel = f.canvas->make<Node>("LatePanel");
    EXPECT_GT(panel->siblingIndex(), first->siblingIndex());
    f.show("Two", {}, true);
    // The same object is used again: showing moves it to the end instead of creating a new one.
    EXPECT_EQ(f.ui.dialogueObject(), first);
    EXPECT_EQ(first->siblingIndex(), f.canvas->childCount() - 1);
}

TEST(Dialogue, ShowingMovesItUnderTheCanvasKeepingItsLocalPlacement)
{
    DialogFixture f;
    f.show("One", {}, true);
    DialogueController *d = f.dialog();
    d->HideDialogue();
    Node *elsewhere = f.scene.make<Node>("Elsewhere");
    // The offset makes local and global placement differ, so the check below can tell which of the
    // two was kept.
    elsewhere->setLocalPosition({ 100, 100 });
    d->setParentNode(elsewhere, Placement::KeepLocal);
    d->setLocalPosition({ 5, 6 });

    d->setShown(true);
    EXPECT_EQ(d->parentNode(), f.canvas);
    // Had the global position been kept, the offset of the former parent would show up here.
    EXPECT_EQ(d->localPosition(), QPointF(5, 6));
    EXPECT_EQ(d->siblingIndex(), f.canvas->childCount() - 1);

    // Without a canvas it shows where it is and says so.
    d->HideDialogue();
    d->setParentNode(elsewhere, Placement::KeepLocal);
    f.canvas->setObjectName("NotTheCanvas");
    LogCapture log;
    d->setShown(true);
    // A missing canvas does not prevent the dialog from being shown; it simply keeps its parent.
    EXPECT_EQ(d->parentNode(), elsewhere);
    EXPECT_EQ(log.lines(LogLevel::Warning), QStringList { "Canvas not found when enabling dialog." });
}

TEST(Dialogue, StackedDialogGoesOnTopAndLeavesTheSharedOneAlone)
{
    DialogFixture f;
    // With no shared dialog yet, the flag is ignored: the shared one is made.
    f.ui.ShowDialogueWindow("Shared", "s", f.recorder("shared"), true, "H", "No", "Yes", true, true);
    Node *shared = f.ui.dialogueObject();
    ASSERT_NE(shared, nullptr);

    f.ui.ShowDialogueWindow("Stacked", "t", f.recorder("stacked"), false, "H", "No", "Yes", true, true);
    const auto dialogs = f.onCanvas<DialogueController>();
    ASSERT_EQ(dialogs.size(), 2);
    // The one created last comes last among the canvas's children and so lies on top.
    DialogueController *stacked = dialogs.last();
    EXPECT_NE(stacked, shared);
    EXPECT_EQ(stacked->titleText()->text(), "Stacked");
    // Filling the stacked dialog must not touch the texts of the shared one below it.
    EXPECT_EQ(f.dialog()->titleText()->text(), "Shared");
    EXPECT_TRUE(f.dialog()->shown());

    stacked->confirmButton()->press();
    f.dialog()->cancelButton()->press();
    // Each dialog keeps its own callback, so the two can be answered independently and in either
    // order.
    EXPECT_EQ(f.calls, (QStringList { "stacked:true", "shared:false" }));
}

TEST(Dialogue, FailuresAreLogLinesAndLeaveTheServiceUsable)
{
    const QString noCanvas = "Canvas not found in the scene, please create a Canvas and name it Canvas";
    {
        SCOPED_TRACE("no canvas: nothing is created");
        DialogFixture f;
        f.canvas->setObjectName("Other");
        LogCapture log;
        f.show("Q", f.recorder("a"), true);
        // The failed attempt leaves nothing behind that could get in the way of the next one.
        EXPECT_EQ(f.ui.dialogueObject(), nullptr);
        EXPECT_EQ(log.lines(LogLevel::Error), QStringList { noCanvas });
        // With the name restored, the canvas is found again and the same call succeeds.
        f.canvas->setObjectName("Canvas");
        f.show("Q", f.recorder("a"), true);
        EXPECT_NE(f.dialog(), nullptr);
    }
    {
        SCOPED_TRACE("shared dialog without a controller stays remembered");
        DialogFixture f;
        // A plain node stands in for the dialog, so the template works but yields no controller.
        f.ui.setDialogTemplate([](QObject *owner) { return new Node(owner); });
        LogCapture log;
        f.show("Q", {}, true);
        Node *visual = f.ui.dialogueObject();
        ASSERT_NE(visual, nullptr);
        f.show("Q", {}, true);
        EXPECT_EQ(f.ui.dialogueObject(), visual);
        // The second call finds the remembered object and does not add another to the canvas,
        // though it reports the error again.
        EXPECT_EQ(f.canvas->childCount(), 2); // the balance display and the one visual
        EXPECT_EQ(log.lines(LogLevel::Error),
            QStringList(2, "DialogueController not found in the dialogue prefab"));
    }
    {
        SCOPED_TRACE("stacked dialog without a controller");
        DialogFixture f;
        f.show("Q", {}, true);
        // Swapped after the shared dialog was made, so just the stacked one is built from the
        // faulty template.
        f.ui.setDialogTemplate([](QObject *owner) { return new Node(owner); });
        LogCapture log;
        f.ui.ShowDialogueWindow("S", "s", {}, true, "H", "No", "Yes", true, true);
        EXPECT_EQ(log.lines(LogLevel::Error),
            QStringList { "tmp_dialogueController not found in the dialogue prefab" });
        EXPECT_EQ(f.dialog()->titleText()->text(), "Q");
    }
}

TEST(Dialogue, UpdatePopupOpensOnlyWebAddressesAndExitQuits)
{
    struct Case
    {
        const char *url;
        bool opened;
    };
    // Addresses with http or https are handed to the device; other schemes and an empty address
    // are not.
    const Case cases[] = {
        { "https://example.org/felt/download", true },
        { "http://example.org/felt", true },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        DialogFixture f;
        f.ui.ShowUpdatePopup("1.2.0", c.url);
        EXPECT_EQ(f.dialog()->headerText()->text(), "Update Required");
        EXPECT_EQ(f.dialog()->cancelButton()->label()->text(), "Exit");
        f.dialog()->confirmButton()->press();
        EXPECT_EQ(f.device.openedUrls.size(), c.opened ? 1 : 0);
        // Confirming does not quit, even when the address was refused.
        EXPECT_EQ(f.device.quitCalls, 0);
        // The notice closes whether or not an address was opened.
        EXPECT_FALSE(f.dialog()->shown());
    }
    DialogFixture f;
    f.ui.ShowUpdatePopup("1.2.0", "https://example.org");
    // The cancel button carries the text "Exit" here, and its false answer is what quits the
    // application.
    f.dialog()->cancelButton()->press();
    EXPECT_EQ(f.device.quitCalls, 1);
    EXPECT_TRUE(f.device.openedUrls.isEmpty());
}

} // namespace
