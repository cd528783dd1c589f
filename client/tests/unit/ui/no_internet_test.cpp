/*
 * Covers the connection notice at two levels: the panel that the UI manager puts on the canvas,
 * and the monitor that decides when a notice is due. The panel tests use UiFixture, whose frame
 * loop is stepped by hand, so delays of seconds pass in simulated time. The monitor test needs no
 * UI: it records the arguments of the monitor's callback.
 */
#include "ui/connection_monitor.h"
#include "ui/no_internet_panel.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(NoInternet, HiddenNoticeLingersFiveSecondsAndIsReusedMeanwhile)
{
    UiFixture f;
    f.ui.ShowNoInternetUI(true);
    QPointer<Node> first = f.ui.noInternetUI();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentNode(), f.canvas);
    EXPECT_TRUE(first->shown());

    f.ui.ShowNoInternetUI(false);
    EXPECT_FALSE(first->shown());
    f.run(4.9);
    f.ui.ShowNoInternetUI(true);
    EXPECT_EQ(f.ui.noInternetUI(), first);
    EXPECT_TRUE(first->shown());
    // The earlier destruction was cancelled, not merely delayed.
    f.run(10);
    EXPECT_EQ(f.ui.noInternetUI(), first);

    f.ui.ShowNoInternetUI(false);
    f.run(4.9);
    // A second hide does not put the destruction off.
    f.ui.ShowNoInternetUI(false);
    EXPECT_EQ(f.ui.noInternetUI(), first);
    // 4.9 + 0.1 makes 5 s since the first hide. Had the second hide restarted the clock, the
    // notice would live until 9.9 s.
    f.run(0.1);
    EXPECT_EQ(f.ui.noInternetUI(), nullptr);
    // The notice leaves the canvas at once but is deleted only through the event loop, so the
    // QPointer is still usable here and turns null after the flush.
    EXPECT_EQ(first->parentNode(), nullptr);
    UiFixture::flushDeletes();
    EXPECT_TRUE(first.isNull());

    f.ui.ShowNoInternetUI(true);
    ASSERT_NE(f.ui.noInternetUI(), nullptr);
    EXPECT_TRUE(f.ui.noInternetUI()->shown());
}

TEST(NoInternet, HideWithoutNoticeAndShowWithoutCanvas)
{
    UiFixture f;
    LogCapture log;
    f.ui.ShowNoInternetUI(false);
    EXPECT_EQ(f.ui.noInternetUI(), nullptr);
    EXPECT_EQ(f.loop.routineCount(), 0);

    // The canvas is found by its object name, so renaming it is enough to hide it from the lookup.
    f.canvas->setObjectName("Other");
    f.ui.ShowNoInternetUI(true);
    EXPECT_EQ(f.ui.noInternetUI(), nullptr);
    EXPECT_EQ(log.lines(LogLevel::Error),
        QStringList { "Canvas not found in the scene, please create a Canvas and name it Canvas" });
}

TEST(NoInternet, ExitButtonClicksAndQuits)
{
    UiFixture f;
    f.ui.ShowNoInternetUI(true);
    auto *panel = qobject_cast<NoInternetPanel *>(f.ui.noInternetUI());
    ASSERT_NE(panel, nullptr);
    panel->exitButton()->press();
    EXPECT_EQ(f.device.quitCalls, 1);
    EXPECT_EQ(played(f.audioOut, SfxType::ButtonClick), 1);
}

TEST(ConnectionMonitor, ShowsAfterTheGracePeriodAndHidesOnReconnect)
{
    FrameLoop loop;
    QList<bool> calls;
    ConnectionMonitor monitor(
        loop, [&](bool show) { calls.append(show); }, 3);
    const auto run = [&](double seconds) { stepFrames(loop, seconds, 0.1); };

    monitor.onConnected();
    monitor.onDisconnected();
    run(2.9);
    monitor.onConnected(); // a quick reconnection shows nothing
    run(5);
    EXPECT_TRUE(calls.isEmpty());

    monitor.onDisconnected();
    run(2);
    monitor.onDisconnected(); // a failed attempt while down keeps the first drop's clock
    // 2 + 1 makes the 3 s of grace since the first drop. A clock restarted by the second call
    // would stand at 1 s, with nothing shown yet.
    run(1);
    EXPECT_EQ(calls, QList<bool> { true });
    EXPECT_TRUE(monitor.noticeShown());
    monitor.onDisconnected();
    run(5);
    EXPECT_EQ(calls, QList<bool> { true });

    monitor.onConnected();
    monitor.onConnected();
    EXPECT_EQ(calls, (QList<bool> { true, false }));
    EXPECT_FALSE(monitor.noticeShown());
}

} // namespace
