/*
 * Drives a loading overlay frame by frame on its own FrameLoop and reads the slider and text back,
 * so seconds are simulated and not waited for. While hidden, the overlay takes a new progress
 * value at once; while shown, it moves there over one second. Showing it resets both text and
 * slider, and starts the bound on the wait.
 */
#include "core/loading_screen_manager.h"
#include "frame_steps.h"
#include "platform/frame_loop.h"

#include <gtest/gtest.h>

namespace {

struct LoadingOverlay : ::testing::Test
{
    FrameLoop loop;
    LoadingScreenManager overlay { loop };

    [[nodiscard]] double progress() const { return overlay.loadingSlider->value(); }
    void stepFor(double seconds, double dt = 0.05) { stepFrames(loop, seconds, dt); }
};

TEST_F(LoadingOverlay, HiddenOverlaySetsProgressAtOnceAndShowingResetsIt)
{
    overlay.SetLoadingText(QStringLiteral("Reconnecting 3"), 20);
    EXPECT_FALSE(overlay.shown());
    EXPECT_EQ(progress(), 20);
    EXPECT_EQ(overlay.loadingTxt->text(), QStringLiteral("Reconnecting 3"));

    overlay.ShowLoading();
    EXPECT_TRUE(overlay.shown());
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(overlay.loadingTxt->text(), QStringLiteral("Loading..."));
}

TEST_F(LoadingOverlay, ShownOverlayMovesOverOneSecond)
{
    overlay.ShowLoading();
    overlay.SetLoadingText(QStringLiteral("connecting..."), 10);
    EXPECT_EQ(progress(), 0) << "the move begins with the next frame";
    stepFor(0.5);
    // Half of the one-second move from 0 to 10 has passed, so the slider is at 5.
    EXPECT_EQ(progress(), 5);
    stepFor(0.5);
    EXPECT_EQ(progress(), 10);
    stepFor(0.5);
    EXPECT_EQ(progress(), 10);
}

TEST_F(LoadingOverlay, TwoMovesHalfASecondApartEndOnTheLaterTarget)
{
    overlay.ShowLoading();
    overlay.SetLoadingText(QStringLiteral("Reconnecting..."), 20);
    stepFor(0.5);
    overlay.SetLoadingText(QStringLiteral("Loading..."), 50);
    // The second move starts at 0.5 s and ends at 1.5 s. This step stops at 1.45 s, just short of
    // 50, and the next one passes the end.
    stepFor(0.95);
    EXPECT_LT(progress(), 50);
    stepFor(0.1);
    EXPECT_EQ(progress(), 50);
    stepFor(1.0);
    EXPECT_EQ(progress(), 50) << "the earlier move ended first and never overwrites the later one";
}

TEST_F(LoadingOverlay, HidingStopsNothing)
{
    overlay.ShowLoading();
    overlay.SetLoadingText(QStringLiteral("Leaving Room..."), 50);
    stepFor(0.25);
    overlay.HideLoading();
    stepFor(1.0);
    EXPECT_EQ(progress(), 50);
}

TEST_F(LoadingOverlay, NoWaitOutlastsTheLongestWaitFromTheLastShow)
{
    int gaveUp = 0;
    overlay.setOnGaveUp([&] { ++gaveUp; });
    const double limit = LoadingScreenManager::longestWait;

    overlay.ShowLoading();
    stepFor(limit / 2);
    overlay.ShowLoading(); // a new wait starts the bound again
    // One and a half limits have almost passed since the first show, so a bound still counting
    // from there would have hidden the overlay.
    stepFor(limit - 0.1);
    EXPECT_TRUE(overlay.shown());
    stepFor(0.2);
    EXPECT_FALSE(overlay.shown());
    EXPECT_EQ(gaveUp, 1);

    // A wait that ends in time gives nothing up later.
    overlay.ShowLoading();
    stepFor(1.0);
    overlay.HideLoading();
    stepFor(limit * 2);
    EXPECT_EQ(gaveUp, 1);
}

} // namespace
