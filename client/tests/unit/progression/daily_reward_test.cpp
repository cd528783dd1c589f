/*
 * Drives the daily reward panel with a fake request sender, a settable clock and a frame loop
 * stepped by hand. A test sets the clock, shows the panel and feeds in a status built by status(),
 * then presses CLAIM or feeds in the server's reply, and checks the widgets, the toasts and the
 * requests sent. Clock time and frame time are separate: stepping frames does not move the clock,
 * and a clock change reaches the countdown text only once frames run. Tests that need both must
 * therefore change the clock first and step afterwards.
 */
#include "frame_steps.h"
#include "platform/log.h"
#include "reward_panels_fixture.h"
#include "ui/coin_layer.h"

#include <QLineF>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// One amount per day, with day d at index d - 1, so day 3 pays kAmounts[2], drawn as "$15000".
const QList<qint32> kAmounts { 5000, 10000, 15000, 25000, 40000, 60000, 100000 };

// Builds a status the panel accepts. Despite its name, Completed is the number of the current day,
// not a count of finished ones: with 3, days 1 and 2 are drawn as claimed and day 3 is the one to
// claim or wait for.
wire::DailyRewardStatusDataResponse status(
    qint32 completed, bool canClaim, const QList<qint32> &amounts = kAmounts)
{
    wire::DailyRewardStatusDataResponse r;
    r.Status = QStringLiteral("success");
    r.Completed = completed;
    r.CoinAmounts = amounts;
    r.CanClaim = canClaim;
    return r;
}

struct DailyFixture : RewardPanelsFixture
{
    // The base fixture is built before this member, so progression already holds the manager when
    // the reference is bound.
    DailyRewardPanelManager &panel = *progression.dailyRewardPanelManager;

    // The clock is set before the panel is shown, so whatever the show triggers already sees this
    // time. The strings end in Z and so are read as UTC.
    void openAt(const QString &isoUtc)
    {
        clock.setUtc(QDateTime::fromString(isoUtc, Qt::ISODate));
        panel.panel->setShown(true);
    }
    // The coins now visible in the flight layer. The layer may be null, which gives an empty list,
    // and hidden coins are left out so that only those in flight count.
    [[nodiscard]] QList<Picture *> coins() const
    {
        QList<Picture *> out;
        if (Node *layer = ui.coinFlight().CoinParent())
            for (Node *child : layer->childNodes())
                if (child->objectName() == "UICoin" && child->shown())
                    out.append(qobject_cast<Picture *>(child));
        return out;
    }
};

// The second show goes straight to the panel instead of through the menu button, which ties the
// request to the panel being shown. The hide in between is needed to make it a new show.
TEST(DailyReward, EachShowAsksForTheStatusAndTheMenuTileOpensThePanel)
{
    DailyFixture f;
    f.dailyRewardBtn->press();
    EXPECT_TRUE(f.panel.panel->shown());
    f.panel.HideDailyRewardPanel();
    f.panel.panel->setShown(true);
    const FakeRequestSender::Request ask { "GetDailyRewardStatusData",
        QStringLiteral(R"({"Email":"a@b.c"})") };
    EXPECT_EQ(f.sender.sent, (QList<FakeRequestSender::Request> { ask, ask }));
}

// Day 3 is current in both rounds, and only its look depends on canClaim: earlier days stay
// claimed and later ones locked either way.
TEST(DailyReward, DaysAreDrawnClaimedClaimableOrLockedWithTheClaimOrTheCountdown)
{
    struct Expect
    {
        const char *background;
        bool tick, coin, lock;
        QColor ribbon;
        const char *amount;
    };
    const Expect claimed { "daily/completed.svg", true, false, false, QColor(0, 0, 0), "CLAIMED" };
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    for (const bool canClaim : { true, false }) {
        SCOPED_TRACE(canClaim ? "can claim" : "cannot claim");
        DailyFixture f;
        f.openAt(QStringLiteral("2024-01-01T12:00:00Z"));
        f.progression.OnDailyRewardStatusData(status(3, canClaim));
        const Expect day3 = canClaim ? Expect { "daily/canclaim.svg", false, true, false, green, "$15000" }
                                     : Expect { "daily/locked.svg", false, true, true, blue, "$15000" };
        const Expect expected[]
            = { claimed, claimed, day3, { "daily/locked.svg", false, true, true, blue, "$25000" },
                  { "daily/locked.svg", false, true, true, blue, "$40000" },
                  { "daily/locked.svg", false, true, true, blue, "$60000" },
                  { "daily/locked.svg", false, true, true, blue, "$100000" } };
        // d counts from 0 while the days count from 1, so item 2 carries the label "Day 3".
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE(d + 1);
            const DailyRewardItem *item = f.panel.ItemObjects[d];
            EXPECT_EQ(item->background->source(), expected[d].background);
            EXPECT_EQ(item->TikCompleted->shown(), expected[d].tick);
            EXPECT_EQ(item->CoinTypeIcon->shown(), expected[d].coin);
            EXPECT_EQ(item->Lock->shown(), expected[d].lock);
            EXPECT_EQ(item->ribbonDaysRibon->tint(), expected[d].ribbon);
            EXPECT_EQ(item->ClaimedOrCoinText->text(), expected[d].amount);
            EXPECT_EQ(item->ribonDaysText->text(), QStringLiteral("Day %1").arg(d + 1));
        }
        // The claim controls and the countdown exclude each other, and the timer routine runs only
        // in the round that shows the countdown.
        EXPECT_EQ(f.panel.ClaimButton->shown(), canClaim);
        EXPECT_EQ(f.panel.CanClaimText->shown(), canClaim);
        EXPECT_EQ(f.panel.TimerParentObject->shown(), !canClaim);
        EXPECT_EQ(f.panel.timerRoutine.running(), !canClaim);
    }
}

// The target is 10:10:12 on the next calendar day, even when today's 10:10:12 is still ahead. From
// 11:00:00 there are 13 h to midnight plus 10:10:12, which makes 23:10:12. From 09:00:00 it is
// 25:10:12, so the hours must not wrap at 24.
TEST(DailyReward, CountdownRunsToTomorrowAtTenTenTwelveUtcInTotalHours)
{
    struct Case
    {
        const char *openedAt;
        const char *shown;
    };
    const Case cases[] = {
        { "2024-01-01T11:00:00Z", "23:10:12" },
        { "2024-01-01T09:00:00Z", "25:10:12" },
        { "2024-01-01T10:10:12Z", "24:00:00" },
        { "2024-01-01T23:59:59Z", "10:10:13" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openedAt);
        DailyFixture f;
        f.openAt(QString::fromLatin1(c.openedAt));
        f.progression.OnDailyRewardStatusData(status(2, false));
        EXPECT_EQ(f.panel.TimerText->text(), c.shown);
    }
}

TEST(DailyReward, CountdownTicksStopsAtZeroWithoutAClaimAndStopsWhenHidden)
{
    DailyFixture f;
    f.openAt(QStringLiteral("2024-01-01T11:00:00Z"));
    f.progression.OnDailyRewardStatusData(status(2, false));
    // Both steps are needed: the clock moves the remaining time on by a second, and the second of
    // frames lets the routine redraw it.
    f.clock.advance(1);
    stepFrames(f.loop, 1, 0.1);
    EXPECT_EQ(f.panel.TimerText->text(), "23:10:11");

    // One second before the target that was fixed when the status came in on January 1.
    f.clock.setUtc(QDateTime(QDate(2024, 1, 2), QTime(10, 10, 11), QTimeZone::utc()));
    stepFrames(f.loop, 1, 0.1);
    EXPECT_EQ(f.panel.TimerText->text(), "00:00:01");
    // This overshoots the target by four seconds, so the text has to stop at zero instead of going
    // negative.
    f.clock.advance(5);
    stepFrames(f.loop, 1, 0.1);
    EXPECT_EQ(f.panel.TimerText->text(), "00:00:00");
    EXPECT_FALSE(f.panel.timerRoutine.running());
    EXPECT_FALSE(f.panel.ClaimButton->shown()) << "reaching zero does not ask again";
    EXPECT_EQ(f.sentNames(), QStringList { "GetDailyRewardStatusData" });

    // The clock now stands at 10:10:16 on January 2, so a new status counts towards January 3 and
    // starts the routine again. Without that, the check after hiding would pass on a routine that
    // had already stopped.
    f.progression.OnDailyRewardStatusData(status(2, false));
    ASSERT_TRUE(f.panel.timerRoutine.running());
    f.panel.HideDailyRewardPanel();
    EXPECT_FALSE(f.panel.timerRoutine.running());
}

TEST(DailyReward, ClaimSendsOnceFliesTheCoinsFromTheClaimedDayThenHides)
{
    DailyFixture f;
    f.openAt(QStringLiteral("2024-01-01T12:00:00Z"));
    f.progression.OnDailyRewardStatusData(status(3, true));
    // Drops the status request made by the show, so the comparison below sees claims only.
    f.sender.sent.clear();
    f.panel.ClaimButton->press();
    f.panel.ClaimButton->press();
    EXPECT_EQ(f.sender.sent,
        (QList<FakeRequestSender::Request> { { "GetDailyReward", QStringLiteral(R"({"Email":"a@b.c"})") } }))
        << "a second press before the reply sends nothing";
    EXPECT_TRUE(f.panel.panel->shown()) << "nothing changes until the reply";

    wire::GetDailyRewardResponse paid;
    paid.Status = QStringLiteral("success");
    paid.CoinAmount = 5000;
    f.progression.OnDailyRewardCollected(paid);
    // A single short frame starts the flight while the coins are still close to their origin.
    // After more frames they would have left the 30 unit circle around day 3.
    f.loop.step(0.02);
    const QPointF day3 = f.panel.ItemObjects[2]->background->position();
    ASSERT_FALSE(f.coins().isEmpty());
    for (const Picture *coin : f.coins())
        EXPECT_LE(QLineF(coin->localPosition(), day3).length(), 30.0);
    EXPECT_TRUE(f.panel.panel->shown());
    ASSERT_TRUE(stepUntil(
        f.loop, [&] { return !f.panel.panel->shown(); }, 10));
    EXPECT_TRUE(f.toasts().isEmpty());
}

// A claim whose answer never comes must not leave CLAIM dead; the server pays a day once.
TEST(DailyReward, AClaimWithoutAnAnswerIsReleasedAndALateAnswerStillPays)
{
    // Three ways in which the wait for a reply can end without one. Each must free the button and
    // show the same single toast.
    enum class Release { ShownAgain, ConnectionLost, Timeout };
    for (const Release release : { Release::ShownAgain, Release::ConnectionLost, Release::Timeout }) {
        SCOPED_TRACE(int(release));
        DailyFixture f;
        f.openAt(QStringLiteral("2024-01-01T12:00:00Z"));
        f.progression.OnDailyRewardStatusData(status(3, true));
        f.panel.ClaimButton->press();
        EXPECT_FALSE(f.panel.ClaimButton->interactable());
        switch (release) {
        // Hiding ends the wait; the new show then needs a status of its own before day 3 can be
        // claimed again.
        case Release::ShownAgain:
            f.panel.HideDailyRewardPanel();
            f.panel.panel->setShown(true);
            f.progression.OnDailyRewardStatusData(status(3, true));
            break;
        case Release::ConnectionLost:
            f.progression.OnConnectionLost();
            break;
        case Release::Timeout:
            // Stops half a second short of the limit, where the button must still be locked. The
            // next second of frames ends half a second past it.
            stepFrames(f.loop, AwaitedReply::defaultLimit - 0.5, 0.1);
            EXPECT_FALSE(f.panel.ClaimButton->interactable());
            stepFrames(f.loop, 1.0, 0.1);
            break;
        }
        EXPECT_TRUE(f.panel.ClaimButton->interactable());
        EXPECT_EQ(f.toasts(), QStringList { AwaitedReply::noAnswerToast });
        // The second press must send a new request, which shows that the release cleared the
        // pending claim and did not merely enable the button.
        f.panel.ClaimButton->press();
        EXPECT_EQ(f.sentNames().count("GetDailyReward"), 2);

        wire::GetDailyRewardResponse paid;
        paid.Status = QStringLiteral("success");
        paid.CoinAmount = 5000;
        // One reply arrives while the second claim is waiting. It pays out and frees the button
        // again.
        f.progression.OnDailyRewardCollected(paid);
        f.loop.step(0.02);
        EXPECT_FALSE(f.coins().isEmpty());
        EXPECT_TRUE(f.panel.ClaimButton->interactable());
    }
}

// A reply whose Status is not "success" is shown as it stands after "Error: ", and it must neither
// hide the panel nor start coins.
TEST(DailyReward, RefusedClaimShowsTheErrorAndLeavesThePanel)
{
    DailyFixture f;
    f.openAt(QStringLiteral("2024-01-01T12:00:00Z"));
    f.progression.OnDailyRewardStatusData(status(3, true));
    f.panel.ClaimButton->press();
    wire::GetDailyRewardResponse refused;
    refused.Status = QStringLiteral("Already claimed today");
    f.progression.OnDailyRewardCollected(refused);
    // Three seconds of frames give a delayed hide or coin flight time to show itself before the
    // checks.
    stepFrames(f.loop, 3, 0.1);
    EXPECT_EQ(f.toasts(), QStringList { "Error: Already claimed today" });
    EXPECT_TRUE(f.panel.panel->shown());
    EXPECT_TRUE(f.panel.ClaimButton->shown());
    EXPECT_TRUE(f.coins().isEmpty());
    f.panel.ClaimButton->press();
    EXPECT_EQ(f.sentNames().count("GetDailyReward"), 2) << "the player may try again";
}

// The handler is called directly because the button is not shown while there is no claim. The
// first call comes before any status has arrived, the second after one that refuses, and both must
// give the same toast and send nothing.
TEST(DailyReward, ClaimWhileNoneIsAllowedOnlyAsksToWait)
{
    DailyFixture f;
    f.openAt(QStringLiteral("2024-01-01T12:00:00Z"));
    f.panel.OnClaimButtonClick();
    f.progression.OnDailyRewardStatusData(status(3, false));
    f.panel.OnClaimButtonClick();
    EXPECT_EQ(f.toasts(), QStringList(2, QStringLiteral("Please wait for the next day.")));
    EXPECT_EQ(f.sentNames(), QStringList { "GetDailyRewardStatusData" });
}

TEST(DailyReward, StatusOtherThanSuccessIsLoggedAndChangesNothing)
{
    DailyFixture f;
    f.openAt(QStringLiteral("2024-01-01T12:00:00Z"));
    f.progression.OnDailyRewardStatusData(status(3, true));
    LogCapture log;
    // Day 5 without a claim differs from the accepted status in both fields, so applying either of
    // them would fail the checks below.
    wire::DailyRewardStatusDataResponse failed = status(5, false);
    failed.Status = QStringLiteral("error");
    f.progression.OnDailyRewardStatusData(failed);
    EXPECT_TRUE(log.lines(LogLevel::Info).contains("Daily Reward Status; error"));
    EXPECT_EQ(f.panel.completed, 3);
    EXPECT_TRUE(f.panel.ClaimButton->shown());
}

// Every case says CanClaim is true, so it is the bad day or amount list alone that must withhold
// the claim.
TEST(DailyReward, StatusOutOfShapeIsLoggedAndDrawnWithNoClaim)
{
    struct Case
    {
        const char *name;
        qint32 completed;
        QList<qint32> amounts;
    };
    const Case cases[] = {
        { "five amounts", 3, kAmounts.mid(0, 5) },
        { "no amounts", 1, {} },
        { "day 0", 0, kAmounts },
        { "day 8", 8, kAmounts },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DailyFixture f;
        f.openAt(QStringLiteral("2024-01-01T12:00:00Z"));
        LogCapture log;
        f.progression.OnDailyRewardStatusData(status(c.completed, true, c.amounts));
        EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1);
        EXPECT_FALSE(f.panel.ClaimButton->shown());
        EXPECT_TRUE(f.panel.TimerParentObject->shown());
        // Day 7 tells the cases apart. With day 8 it lies in the past and reads CLAIMED; with day
        // 0 it still shows its amount; with a short or empty list it has no amount and stays
        // blank.
        EXPECT_EQ(f.panel.ItemObjects[6]->ClaimedOrCoinText->text(),
            c.completed > 7             ? QStringLiteral("CLAIMED")
                : c.amounts.size() == 7 ? QStringLiteral("$100000")
                                        : QString());
        // Even a direct call must send no claim, so the refusal cannot rest on the hidden button
        // alone.
        f.panel.OnClaimButtonClick();
        EXPECT_EQ(f.sentNames(), QStringList { "GetDailyRewardStatusData" });
    }
}

} // namespace
