/*
 * Covers the toast queue and the motion of a single toast, in simulated time. ShowToast adds a
 * text to a queue, and one routine takes texts from it and starts them 2.5 s apart. A toast lives
 * for 3.9 s, so neighbours overlap for 1.4 s. The tests watch the toasts on the canvas, the
 * waiting texts and the flag that tells whether the routine runs.
 */
#include "ui/toast_message.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each time checked below is a multiple of 0.05 s (0.25, 3.65, 7.45), so it falls on a frame and
// start times can be compared closely.
constexpr double dt = 0.05;

struct ToastFixture : UiFixture
{
    /// Steps until @p until, noting the time at which each toast text first appears.
    void runNoting(double until)
    {
        stepTo(loop, until, dt, [this] { note(); });
    }
    void note()
    {
        for (ToastMessage *t : onCanvas<ToastMessage>()) {
            const QString text = t->toastText()->text();
            // Later frames see the same toast again, so only the first sighting may set the time.
            // Toasts are told apart by text, which must therefore differ within a test.
            if (!started.contains(text))
                started.insert(text, loop.time());
        }
    }
    QMap<QString, double> started;
};

TEST(Toast, ThreeInOneFrameStartTwoAndAHalfSecondsApart)
{
    ToastFixture f;
    f.ui.ShowToast("one");
    f.ui.ShowToast("two");
    f.ui.ShowToast("three");
    // The first toast appears within the ShowToast call itself, so it is noted before any frame is
    // stepped; that gives "one" its start at 0.
    f.note();
    EXPECT_EQ(f.ui.toastMessageQueue(), (QStringList { "two", "three" }));

    f.runNoting(5.0);
    // While they overlap the newer toast is drawn above the older ("two" lives until 6.4 s).
    const auto toasts = f.onCanvas<ToastMessage>();
    // "one" ended at 3.9 s, and "three" has started in this very frame.
    ASSERT_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[0]->toastText()->text(), "two");
    EXPECT_EQ(toasts[1]->toastText()->text(), "three");

    // The routine waits 2.5 s after the last toast as well, so it ends at 5.0 + 2.5 = 7.5 s,
    // although "three" stays up until 8.9 s.
    f.runNoting(7.45);
    EXPECT_TRUE(f.ui.toastRoutineRunning());
    f.runNoting(7.5);
    EXPECT_FALSE(f.ui.toastRoutineRunning());

    ASSERT_EQ(f.started.size(), 3);
    EXPECT_NEAR(f.started["one"], 0.0, 1e-9);
    EXPECT_NEAR(f.started["two"], 2.5, 1e-9);
    EXPECT_NEAR(f.started["three"], 5.0, 1e-9);
}

TEST(Toast, RisesInHoldsAndRisesOutLinearly)
{
    struct Frame
    {
        double t;
        double y; ///< offset from the home place
        double opacity;
    };
    // Fade in 0..0.5 s from 50 below, hold until 3.4 s, fade out until 3.9 s to 50 above.
    const Frame frames[] = {
        { 0.0, -50, 0 },
        { 0.25, -25, 0.5 },
        { 0.4, -10, 0.8 },
        { 0.5, 0, 1 },
        { 2.0, 0, 1 },
        { 3.4, 0, 1 },
        { 3.5, 10, 0.8 },
        { 3.65, 25, 0.5 },
        { 3.85, 45, 0.1 },
    };
    ToastFixture f;
    f.ui.ShowToast("hello");
    QPointer<ToastMessage> toast = f.onCanvas<ToastMessage>().value(0);
    ASSERT_TRUE(toast);
    const QPointF home = ToastMessage::homePlace;
    // One loop is stepped on from row to row, so the times must ascend. At 3.65 s, half of the 0.5
    // s fade out has passed: 25 above home, opacity 0.5.
    for (const Frame &frame : frames) {
        SCOPED_TRACE(frame.t);
        stepTo(f.loop, frame.t, dt);
        ASSERT_TRUE(toast);
        const Node *rect = toast->toastMessageTransform();
        EXPECT_NEAR(rect->localPosition().x(), home.x(), 1e-9);
        EXPECT_NEAR(rect->localPosition().y(), home.y() + frame.y, 1e-6);
        EXPECT_NEAR(rect->opacity(), frame.opacity, 1e-6);
        EXPECT_TRUE(toast->shown());
    }
    stepTo(f.loop, 3.9, dt);
    EXPECT_EQ(toast->parentNode(), nullptr);
    EXPECT_FALSE(toast->shown());
    UiFixture::flushDeletes();
    EXPECT_TRUE(toast.isNull());
}

TEST(Toast, CallWhileWaitingOnlyAppends)
{
    ToastFixture f;
    f.ui.ShowToast("one");
    f.run(1.0, dt);
    const int routines = f.loop.routineCount();
    f.ui.ShowToast("two");
    // The running routine picks up the new text, so no second one may start; two routines would
    // break the spacing.
    EXPECT_EQ(f.loop.routineCount(), routines);
    EXPECT_EQ(f.ui.toastMessageQueue(), QStringList { "two" });
    f.runNoting(2.5);
    EXPECT_NEAR(f.started.value("two", -1), 2.5, 1e-9);
}

TEST(Toast, FailuresDropTheTextAndEndIdle)
{
    {
        SCOPED_TRACE("no template");
        ToastFixture f;
        f.ui.setToastTemplate({});
        LogCapture log;
        f.ui.ShowToast("lost");
        EXPECT_TRUE(f.ui.toastMessageQueue().isEmpty());
        EXPECT_FALSE(f.ui.toastRoutineRunning());
        EXPECT_EQ(
            log.lines(LogLevel::Error), QStringList { "Toast prefab is not assigned in the inspector." });
    }
    {
        SCOPED_TRACE("no canvas, then a canvas again");
        ToastFixture f;
        f.canvas->setObjectName("Other");
        LogCapture log;
        f.ui.ShowToast("lost");
        EXPECT_FALSE(f.ui.toastRoutineRunning());
        EXPECT_EQ(log.lines(LogLevel::Error), QStringList { "Canvas not found in the scene." });
        // Had the failure left the routine marked as running, "shown" would only be queued and no
        // toast would appear.
        f.canvas->setObjectName("Canvas");
        f.ui.ShowToast("shown");
        ASSERT_EQ(f.onCanvas<ToastMessage>().size(), 1);
        EXPECT_EQ(f.onCanvas<ToastMessage>()[0]->toastText()->text(), "shown");
    }
    {
        SCOPED_TRACE("template without a toast controller");
        ToastFixture f;
        // The template does yield a node here, so the failure comes only at the check for its
        // type.
        f.ui.setToastTemplate([](QObject *owner) { return new Node(owner); });
        LogCapture log;
        f.ui.ShowToast("lost");
        EXPECT_FALSE(f.ui.toastRoutineRunning());
        // Idle again, so the next text starts the routine anew (and fails the same way).
        f.ui.ShowToast("lost too");
        EXPECT_FALSE(f.ui.toastRoutineRunning());
        EXPECT_EQ(log.lines(LogLevel::Error),
            QStringList(2, "ToastMessage component not found on the toast prefab."));
    }
}

} // namespace
