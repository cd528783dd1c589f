/*
 * Checks the path of a mega spin from a draw to its prize, from the prize to four reel symbols,
 * and through the manager that asks the server, rolls the reels and stores the time of the spin.
 * ScriptedRandom fixes the device's draw, and a test plays the server by handing a reply to
 * OnSpinnerRewardConnected. The reels roll until both their counted phase is over and a reply or a
 * timeout has come, and they stop on what the server paid, not on what the device drew. The
 * waiting time is read from the settable clock, while the animation runs on the stepped frame
 * loop.
 */
#include "contracts/static_strings.h"
#include "frame_steps.h"
#include "progression/slot_prizes.h"
#include "reward_panels_fixture.h"
#include "ui/dialogue_controller.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <deque>
#include <gtest/gtest.h>

namespace {

using SlotPrizes::Symbol;

/// Answers the queued draws first, then those of a seeded source.
class ScriptedRandom : public Random
{
public:
    // Queued values come back first in, first out and are not checked against min and max, so a
    // test must queue draws that fit the range asked for. Once the queue is empty, the seeded
    // source answers within the range.
    std::int64_t range(std::int64_t min, std::int64_t max) override
    {
        if (queued.empty())
            return rest.range(min, max);
        const std::int64_t next = queued.front();
        queued.pop_front();
        return next;
    }
    // Leaves the queue alone, so fractional draws cannot use up a scripted prize draw.
    double unit() override { return rest.unit(); }

    std::deque<std::int64_t> queued;
    // The fixed seed makes the unscripted draws, such as the filler symbols, the same on every
    // run.
    SeededRandom rest { 5 };
};

QDateTime utc(int day, int h, int m, int s)
{
    return { QDate(2024, 1, day), QTime(h, m, s), QTimeZone::utc() };
}

// The stored time is kept under a key ending in the account's ID. The fixture's player is 9, the
// same ID the requests below carry.
const QString kKey = StaticStrings::KEY_MEGA_DAILY_SPIN_LAST_TIME + QStringLiteral("_9");

// Tests the first and last draw of each band, where an off-by-one would show. The bands hold 40,
// 25, 15, 10, 6, 3 and 1 draws, 100 in all, so a draw is also a percentage: 0 to 39 gives 10M in
// 40 of 100 spins, and 99 alone gives 900M.
TEST(MegaSpinPrizes, DrawsMapToThePrizeTableAtEveryBoundary)
{
    const std::pair<int, qint64> cases[] = {
        { 0, 10'000'000 },
        { 39, 10'000'000 },
        { 40, 25'000'000 },
        { 64, 25'000'000 },
        { 65, 50'000'000 },
        { 79, 50'000'000 },
        { 80, 100'000'000 },
        { 89, 100'000'000 },
        { 90, 250'000'000 },
        { 95, 250'000'000 },
        { 96, 500'000'000 },
        { 98, 500'000'000 },
        { 99, 900'000'000 },
    };
    for (const auto &[draw, prize] : cases) {
        SCOPED_TRACE(draw);
        ScriptedRandom random;
        random.queued = { draw };
        EXPECT_EQ(SlotPrizes::GenerateReward(random), prize);
    }
    // A seeded source draws over the whole table: every prize, nothing else.
    SeededRandom seeded(3);
    // QMap keeps its keys sorted, so keys() can be compared with an ascending list whatever order
    // the prizes came up in.
    QMap<qint64, int> seen;
    for (int i = 0; i < 2000; ++i)
        ++seen[SlotPrizes::GenerateReward(seeded)];
    EXPECT_EQ(seen.keys(),
        (QList<qint64> {
            10'000'000, 25'000'000, 50'000'000, 100'000'000, 250'000'000, 500'000'000, 900'000'000 }));
    // About 800 against 500 of the 2000 draws are expected here, and about 60 against 20 below, so
    // the order of the counts is a fair check where exact counts would not be.
    EXPECT_GT(seen[10'000'000], seen[25'000'000]);
    EXPECT_GT(seen[500'000'000], seen[900'000'000]);
}

// The server draws the prize from its own data file, and the reels show it from this table:
// every draw from 0 to 99 must win the same prize on both sides.
TEST(MegaSpinPrizes, MatchTheServersPrizeTable)
{
    QFile file(QStringLiteral(FELT_SERVER_DIR "/src/rewards/spin_prizes.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
    // A file that does not parse also ends up as an empty array, so this stops the test before a
    // hundred mismatches are reported.
    ASSERT_FALSE(rows.isEmpty());
    for (int draw = 0; draw < 100; ++draw) {
        SCOPED_TRACE(draw);
        // Stays -1 if no row reaches this draw. No prize has that value, so a gap at the end of
        // the table fails the comparison.
        qint64 server = -1;
        // The first row whose lastDraw is not below the draw wins, so the rows must be in
        // ascending order. Draw 40 passes over a row ending at 39 and takes the next one.
        for (const auto &row : rows)
            if (draw <= row.toObject().value(QLatin1String("lastDraw")).toInt()) {
                server = row.toObject().value(QLatin1String("chips")).toInteger();
                break;
            }
        EXPECT_EQ(SlotPrizes::prizeForDraw(draw), server);
    }
}

TEST(MegaSpinPrizes, EachPrizeRowShowsItsSymbolsWithFreshNormalsElsewhere)
{
    // An empty optional marks a reel that may show whichever normal symbol is drawn.
    const std::optional<Symbol> any;
    struct Case
    {
        qint64 prize;
        std::array<std::optional<Symbol>, 4> reels;
    };
    // The 25M row fixes all four reels although it is a small prize: its bar in third place is
    // what tells it from four sevens.
    const Case cases[] = {
        { 900'000'000, { Symbol::seven, Symbol::seven, Symbol::seven, Symbol::seven } },
        { 500'000'000, { Symbol::bar, Symbol::bar, Symbol::bar, Symbol::seven } },
        { 250'000'000, { Symbol::ushape, Symbol::ushape, Symbol::ushape, any } },
        { 100'000'000, { Symbol::heart, Symbol::heart, Symbol::heart, any } },
        { 50'000'000, { Symbol::diamond, Symbol::diamond, any, any } },
        { 25'000'000, { Symbol::seven, Symbol::seven, Symbol::bar, Symbol::seven } },
        { 10'000'000, { any, any, any, any } },
    };
    // Heart and diamond are normal symbols as well as prize symbols, so a filler may match its
    // row: a fourth heart can follow the three of the 100M prize.
    const auto isNormal = [](Symbol s) {
        return std::find(SlotPrizes::normalSymbols.begin(), SlotPrizes::normalSymbols.end(), s)
            != SlotPrizes::normalSymbols.end();
    };
    SeededRandom random(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prize);
        // Collected over all 40 rounds of one prize, since a single round has at most four fillers
        // and could not show all five symbols.
        QSet<QString> fillers;
        for (int round = 0; round < 40; ++round) {
            const SlotPrizes::Reels reels = SlotPrizes::GenerateResultSymbols(c.prize, random);
            for (std::size_t i = 0; i < 4; ++i) {
                if (c.reels[i]) {
                    EXPECT_EQ(reels[i], *c.reels[i]);
                } else {
                    EXPECT_TRUE(isNormal(reels[i]));
                    fillers.insert(SlotPrizes::symbolName(reels[i]));
                }
            }
        }
        // True only for rows whose last reel is free. The rows with four fixed symbols never add a
        // filler, so the count would be 0 for them.
        if (c.reels[3] == any) {
            EXPECT_EQ(fillers.size(), 5) << "fillers are drawn afresh from all five normals";
        }
        EXPECT_EQ(SlotPrizes::isBigWin(c.prize), c.prize >= 500'000'000);
    }
}

// Builds a manager of its own, apart from the one inside progression, so that the draw of a spin
// can be scripted without touching the coin flight's random source.
struct SpinFixture : RewardPanelsFixture
{
    // Runs after the members below are initialised, so spin exists here. Noon on January 1 is the
    // time from which the tests without a clock change count.
    SpinFixture()
    {
        clock.setUtc(utc(1, 12, 0, 0));
        spin.ShowPanel();
    }
    /// Presses spin with the device's draw @p draw, the server answering that it paid that
    /// draw's prize (or @p paid), and steps until the prize is handed out.
    void spinWith(int draw, std::optional<qint64> paid = std::nullopt)
    {
        // Assigning replaces whatever an earlier spin left in the queue, so this draw is the next
        // one answered.
        scripted.queued = { draw };
        spin.OnSpinButtonClicked();
        confirm(paid.value_or(SlotPrizes::prizeForDraw(draw)));
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(stepUntil(
            loop, [this] { return !spin.isSpinning; }, 10));
    }
    /// The amount of the last reward asked for.
    [[nodiscard]] qint64 sentAmount() const
    {
        // -1 stands for no request, and also for a last request that has no readable Amount, so it
        // cannot be mistaken for a prize.
        if (sender.sent.isEmpty())
            return -1;
        const QByteArray json = sender.sent.last().text.value_or(QString()).toUtf8();
        return QJsonDocument::fromJson(json).object().value(QLatin1String("Amount")).toInteger(-1);
    }
    /// The server's answer that the spin's prize of @p amount was paid.
    void confirm(qint64 amount)
    {
        spin.OnSpinnerRewardConnected(
            wire::SpinnerRewardResponse { QStringLiteral("spin"), amount, true, QStringLiteral("success") });
    }
    [[nodiscard]] QStringList reelSymbols() const
    {
        QStringList out;
        for (const Picture *reel : spin.reels)
            out.append(reel->source());
        return out;
    }

    // Must stay above spinContext and spin: members are initialised in the order they are
    // declared, and both of those depend on it.
    ScriptedRandom scripted;
    // The spin draws from its own scripted source; the fixture's stays for the coin flight.
    SubsystemContext spinContext { sender, screens, Presentation { ui, audioManager, loading },
        PlatformServices { loop, prefs, credentials, clock, scripted, device, audio }, config };
    // The formatter divides whole numbers, so 25'000'000 becomes "25M". The toasts in the tests
    // below rely on this short form.
    MegaSpinDailyManager spin { spinContext, profile,
        MegaSpinDailyManager::Menu { screens.MenuScreen, panelsParent, nullptr,
            [](qint64 chips) { return QString::number(chips / 1'000'000) + u'M'; } } };
};

TEST(MegaSpin, FirstRunIsAvailableAndASpinAsksTheServerThenRunsItsPhases)
{
    SpinFixture f;
    EXPECT_EQ(f.spin.timeStatus->text(), "SPIN AVAILABLE");
    EXPECT_TRUE(f.spin.spinButton->interactable());

    // Draw 50 falls in the band from 40 to 64, which pays 25M.
    f.scripted.queued = { 50 };
    f.spin.OnSpinButtonClicked();
    f.spin.OnSpinButtonClicked();
    EXPECT_TRUE(f.spin.isSpinning);
    EXPECT_FALSE(f.spin.spinButton->interactable());
    // Asked at once, with the device's own draw for a server that takes the client's word.
    EXPECT_EQ(f.sender.sent,
        (QList<FakeRequestSender::Request> {
            { "SpinnerReward", QStringLiteral(R"({"ID":"9","Amount":25000000,"Kind":"spin"})") } }))
        << "two quick presses make one spin";
    f.confirm(25'000'000);
    // The counted phase: 1.2 s of frame time, one frame per pass of at least 0.05 s.
    stepFrames(f.loop, 3.5, 1.0 / 60);
    // At 60 frames a second each pass counts 1/60 s, so 1.2 s takes 72 passes of at least 0.05 s,
    // or 3.6 s or more. At 3.5 s the reels are still rolling although the reply is already in.
    EXPECT_TRUE(f.spin.reels[0]->animator()->flags().value("rolling").toBool());
    EXPECT_FALSE(f.prefs.hasKey(kKey));
    EXPECT_TRUE(f.toasts().isEmpty()) << "nothing is announced while the reels roll";
    ASSERT_TRUE(stepUntil(
        f.loop, [&] { return !f.spin.isSpinning; }, 10));
    EXPECT_GT(f.loop.time(), 4.5);

    EXPECT_EQ(f.reelSymbols(),
        (QStringList { "slots/seven.svg", "slots/seven.svg", "slots/bar.svg", "slots/seven.svg" }));
    for (const Picture *reel : f.spin.reels)
        EXPECT_DOUBLE_EQ(reel->rotation(), 0);
    // Only the frame loop has moved since the start, not the clock, so the stored time is still
    // noon and the wait shows a full 24 hours.
    EXPECT_EQ(f.prefs.getString(kKey), "2024-01-01T12:00:00Z");
    EXPECT_EQ(f.toasts(), QStringList { "You won 25M!" });
    EXPECT_EQ(f.sentNames(), QStringList { "SpinnerReward" });
    EXPECT_EQ(f.spin.timeStatus->text(), "24:00:00");
    EXPECT_FALSE(f.spin.spinButton->interactable());
    EXPECT_FALSE(f.spin.bigWinTxt->shown());
}

TEST(MegaSpin, TheReelsStopOnThePrizeTheServerPaid)
{
    struct Case
    {
        const char *name;
        qint64 paid;
        bool claimed;
        QStringList reels; ///< empty: normal symbols only
        const char *toast;
    };
    // The 100M case lists three reels because the fourth is free. The empty list of the last case
    // means that nothing was won.
    const Case cases[] = {
        { "a larger prize than the device drew", 900'000'000, true,
            { "slots/seven.svg", "slots/seven.svg", "slots/seven.svg", "slots/seven.svg" }, "You won 900M!" },
        { "a smaller one", 100'000'000, true, { "slots/heart.svg", "slots/heart.svg", "slots/heart.svg" },
            "You won 100M!" },
        { "nothing paid", 0, false, {}, "Your next spin is not ready yet." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpinFixture f;
        // The device draws 25M in every case, an amount no reply below pays, so reels that stopped
        // on the device's own draw would fail.
        f.scripted.queued = { 50 };
        f.spin.OnSpinButtonClicked();
        // The answer comes late: the reels roll on until it is in.
        stepFrames(f.loop, 6, 1.0 / 60);
        EXPECT_TRUE(f.spin.isSpinning);
        EXPECT_TRUE(f.spin.reels[0]->animator()->flags().value("rolling").toBool());
        f.spin.OnSpinnerRewardConnected(
            wire::SpinnerRewardResponse { QStringLiteral("spin"), c.paid, c.claimed,
                c.claimed ? QStringLiteral("success") : QStringLiteral("Your next spin is not ready yet.") });
        ASSERT_TRUE(stepUntil(
            f.loop, [&] { return !f.spin.isSpinning; }, 10));
        const QStringList shown = f.reelSymbols();
        // Compares only the reels listed, so a free fourth reel is not held to a particular
        // symbol.
        for (qsizetype i = 0; i < c.reels.size(); ++i)
            EXPECT_EQ(shown[i], c.reels[i]) << "reel " << i;
        const QStringList normals { "slots/apple.svg", "slots/spade.svg", "slots/heart.svg",
            "slots/diamond.svg", "slots/club.svg" };
        for (const QString &symbol : shown) {
            if (c.reels.isEmpty()) {
                EXPECT_TRUE(normals.contains(symbol)) << symbol.toStdString();
            }
        }
        EXPECT_EQ(f.spin.bigWinTxt->shown(), c.paid >= 500'000'000);
        EXPECT_EQ(f.toasts(), QStringList { c.toast });
        // The spin is over at this point; one more frame lets the coin flight become visible
        // before it is checked.
        f.loop.step(0.02);
        // The layer is null as long as nothing has flown. The null check makes that count as no
        // coins, which is what the unpaid case expects.
        EXPECT_EQ(f.ui.coinFlight().CoinParent() && f.ui.coinFlight().CoinParent()->shown(), c.claimed);
    }
}

// Draws 95 and 96 lie on either side of the band edge between 250M and 500M, so they test the
// threshold from both sides.
TEST(MegaSpin, BigWinEffectPlaysFromFiveHundredMillionOnly)
{
    struct Case
    {
        int draw;
        qint64 prize;
        bool bigWin;
        const char *toast;
    };
    const Case cases[] = { { 95, 250'000'000, false, "You won 250M!" },
        { 96, 500'000'000, true, "You won 500M!" }, { 99, 900'000'000, true, "You won 900M!" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.draw);
        SpinFixture f;
        f.spinWith(c.draw);
        EXPECT_EQ(f.spin.bigWinTxt->shown(), c.bigWin);
        // Looked at right after the spin ends, before another frame runs, while the effect's tween
        // is still on the reel.
        EXPECT_EQ(f.loop.tweens().isTweening(f.spin.reels[0]), c.bigWin);
        if (c.bigWin) {
            // Partway through the effect the reels are enlarged to about 1.2. The fourth reel is
            // measured where the first was tested above, so the effect has to reach beyond one
            // reel.
            f.loop.step(0.15);
            EXPECT_NEAR(f.spin.reels[3]->scale().x(), 1.2, 0.02);
        }
        stepFrames(f.loop, 1, 0.1);
        EXPECT_DOUBLE_EQ(f.spin.reels[3]->scale().x(), 1.0) << "the effect ends where it began";
        EXPECT_EQ(f.sentAmount(), c.prize);
        EXPECT_EQ(f.toasts().value(0), c.toast);
    }
}

TEST(MegaSpin, WaitsTwentyFourHoursFromTheStoredTime)
{
    SpinFixture f;
    // Written after the panel was shown, so RefreshUI must be called to read it. One second after
    // the stored 10:00:00, 24 h less 1 s are left: 23:59:59.
    f.prefs.setString(kKey, QStringLiteral("2024-01-01T10:00:00Z"));
    f.clock.setUtc(utc(1, 10, 0, 1));
    f.spin.RefreshUI();
    EXPECT_EQ(f.spin.timeStatus->text(), "23:59:59");
    EXPECT_FALSE(f.spin.spinButton->interactable());
    f.spin.OnSpinButtonClicked();
    EXPECT_FALSE(f.spin.isSpinning);
    EXPECT_EQ(f.toasts(), QStringList { "Next spin in 23:59:59" });

    // The panel's refresh runs once a second.
    f.clock.setUtc(utc(2, 9, 59, 59));
    stepFrames(f.loop, 1, 0.1);
    EXPECT_EQ(f.spin.timeStatus->text(), "00:00:01");
    // Exactly 24 hours after the stored time the spin is ready; the limit itself no longer counts
    // as waiting.
    f.clock.setUtc(utc(2, 10, 0, 0));
    stepFrames(f.loop, 1, 0.1);
    EXPECT_EQ(f.spin.timeStatus->text(), "SPIN AVAILABLE");
    EXPECT_TRUE(f.spin.spinButton->interactable());
}

// The fixture's clock stands at noon on January 1. A stored value that cannot be read counts as no
// spin, while a readable one can lock the button for at most 24 hours.
TEST(MegaSpin, StoredTimesThatCannotBeTrustedNeverLockForMoreThanADay)
{
    struct Case
    {
        const char *name;
        QString stored;
        bool available;
        const char *status;
    };
    // The older form gives 10:00, two hours before noon, so 22 hours are left; 01/01 does not show
    // whether month or day comes first. The March date lies two months ahead, and without the cap
    // it would lock the spin until then and a day longer.
    const Case cases[] = {
        { "unreadable", QStringLiteral("yesterday-ish"), true, "SPIN AVAILABLE" },
        { "empty", QString(), true, "SPIN AVAILABLE" },
        { "older general form", QStringLiteral("01/01/2024 10:00:00"), false, "22:00:00" },
        { "clock set back", QStringLiteral("2024-03-01T00:00:00Z"), false, "24:00:00" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpinFixture f;
        f.prefs.setString(kKey, c.stored);
        f.spin.RefreshUI();
        EXPECT_EQ(f.spin.CanSpin(), c.available);
        EXPECT_EQ(f.spin.timeStatus->text(), c.status);
    }
}

// The reply comes only after the panel is closed, so the spin must go on running on the frame
// loop, store its time and announce the prize without its panel.
TEST(MegaSpin, HidingThePanelMidSpinStillCompletesTheSpin)
{
    SpinFixture f;
    f.scripted.queued = { 10 };
    f.spin.OnSpinButtonClicked();
    stepFrames(f.loop, 1, 1.0 / 60);
    f.spin.closeBtn->press();
    ASSERT_FALSE(f.spin.panel->shown());
    f.confirm(10'000'000);
    ASSERT_TRUE(stepUntil(
        f.loop, [&] { return !f.spin.isSpinning; }, 10));
    EXPECT_TRUE(f.prefs.hasKey(kKey));
    EXPECT_EQ(f.sentNames(), QStringList { "SpinnerReward" });
    EXPECT_EQ(f.toasts(), QStringList { "You won 10M!" });

    // Opening the panel again must find the day used, or closing it during a spin would be a way
    // to get a second one.
    f.spin.ShowPanel();
    EXPECT_FALSE(f.spin.spinButton->interactable());
    EXPECT_NE(f.spin.timeStatus->text(), "SPIN AVAILABLE");
}

TEST(MegaSpin, SpinTimesAreKeptPerAccountAndNoSpinStartsSignedOut)
{
    SpinFixture f;
    f.spinWith(0);
    // Nothing is stored under the key for ID 12, so this account starts with a spin available
    // although account 9 has just used its own.
    wire::PlayerData other;
    other.ID = 12;
    f.profile.fill(other);
    f.spin.RefreshUI();
    EXPECT_EQ(f.spin.timeStatus->text(), "SPIN AVAILABLE") << "another account has its own day";

    // A default PlayerData stands for nobody signed in. Without an account there is no key to
    // store the time under, so the press must be ignored.
    f.profile.fill(wire::PlayerData {});
    f.sender.sent.clear();
    f.spin.OnSpinButtonClicked();
    EXPECT_FALSE(f.spin.isSpinning);
    // Six seconds is longer than the counted phase lasts, so a request sent late would turn up
    // here.
    stepFrames(f.loop, 6, 0.1);
    EXPECT_TRUE(f.sender.sent.isEmpty());
}

// The replies arrive with no spin running, so the toast and the coins must depend on the reply
// alone.
TEST(MegaSpin, CoinsFlyOnlyForAConfirmedRewardAndARefusalIsShown)
{
    SpinFixture f;
    wire::SpinnerRewardResponse paid { QStringLiteral("spin"), 25'000'000, true, QStringLiteral("success") };
    f.spin.OnSpinnerRewardConnected(paid);
    f.loop.step(0.02);
    EXPECT_EQ(f.toasts(), QStringList { "You won 25M!" });
    ASSERT_NE(f.ui.coinFlight().CoinParent(), nullptr);
    EXPECT_TRUE(f.ui.coinFlight().CoinParent()->shown());
    // The first flight has to end before the refusal comes, otherwise its coins would still be
    // visible and hide whether a new flight began.
    ASSERT_TRUE(stepUntil(
        f.loop, [&] { return !f.ui.coinFlight().CoinParent()->shown(); }, 10));

    // Carries the same amount as the paid reply, so it is the claimed flag and not the amount that
    // decides whether coins fly.
    wire::SpinnerRewardResponse refused { QStringLiteral("spin"), 25'000'000, false,
        QStringLiteral("Your next spin is not ready yet.") };
    f.spin.OnSpinnerRewardConnected(refused);
    f.loop.step(0.02);
    EXPECT_FALSE(f.ui.coinFlight().CoinParent()->shown());
    EXPECT_EQ(f.toasts(), (QStringList { "You won 25M!", "Your next spin is not ready yet." }));
}

TEST(MegaSpin, ASpinNeverAnsweredIsToldAndAnAdRewardIsNoWin)
{
    SpinFixture f;
    f.scripted.queued = { 0 };
    f.spin.OnSpinButtonClicked();
    // Stops one second before the reply limit. The reels must then come to rest by themselves once
    // the limit has passed.
    stepFrames(f.loop, AwaitedReply::defaultLimit - 1, 0.1);
    EXPECT_TRUE(f.spin.isSpinning) << "the reels roll while the answer is awaited";
    ASSERT_TRUE(stepUntil(
        f.loop, [&] { return !f.spin.isSpinning; }, 10));
    EXPECT_EQ(f.toasts(), QStringList { AwaitedReply::noAnswerToast });
    EXPECT_TRUE(f.prefs.hasKey(kKey)) << "the server may have paid: the day is used";

    // A second fixture, so that the timeout toast above does not mix with the check for none. A
    // paid reply of kind "ad" sends coins but must not be announced as a spin win.
    SpinFixture ad;
    ad.spin.OnSpinnerRewardConnected(
        wire::SpinnerRewardResponse { QStringLiteral("ad"), 1'000'000, true, QStringLiteral("success") });
    ad.loop.step(0.02);
    EXPECT_TRUE(ad.toasts().isEmpty());
    EXPECT_TRUE(ad.ui.coinFlight().CoinParent()->shown());
}

TEST(MegaSpin, AdRewardAsksFirstAndSendsOnlyOnWatch)
{
    SpinFixture f;
    // Looks the dialogue up at each use, because pressing the ad button a second time may bring up
    // another object than the one cancelled. It gives null if there is none.
    const auto dialog = [&] { return qobject_cast<DialogueController *>(f.ui.dialogueObject()); };
    f.spin.adRewardBtn->press();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->confirmButton()->label()->text(), "Watch");
    dialog()->cancelButton()->press();
    EXPECT_TRUE(f.sender.sent.isEmpty());

    f.spin.adRewardBtn->press();
    dialog()->confirmButton()->press();
    EXPECT_EQ(f.sender.sent,
        (QList<FakeRequestSender::Request> {
            { "SpinnerReward", QStringLiteral(R"({"ID":"9","Amount":1000000,"Kind":"ad"})") } }));
    EXPECT_EQ(f.ui.coinFlight().CoinParent(), nullptr) << "the coins wait for the server";
}

// Works on the manager inside progression, because that is the one joined to the menu's button and
// banner.
TEST(MegaSpin, MenuBannerPulsesWhileTheMenuIsShownAndTheTileOpensThePanel)
{
    RewardPanelsFixture f;
    MegaSpinDailyManager &spin = *f.progression.megaSpinDailyManager;
    f.megaSpinBtn->press();
    EXPECT_TRUE(spin.panel->shown());
    // The pulse is tied to the menu being shown, so hiding and showing it makes sure the show
    // itself starts the animation.
    f.screens.MenuScreen->setShown(false);
    f.screens.MenuScreen->setShown(true);
    stepTo(f.loop, 0.4, 0.05);
    EXPECT_NEAR(f.MegaSpinner->rotation(), 3, 1e-6);
    stepTo(f.loop, 0.6, 0.05);
    EXPECT_NEAR(f.MegaSpinner->scale().x(), 1.05, 1e-6);
    // The scale peaks at 1.05 at 0.6 s and is back at 1.0 at 1.2 s, so each leg takes 0.6 s. A
    // restart in place of a return would not pass through both values smoothly.
    stepTo(f.loop, 1.2, 0.05);
    EXPECT_NEAR(f.MegaSpinner->scale().x(), 1.0, 1e-6) << "ping-pong";
    // Hiding the menu must end the tween and leave the scale at 1, so that the next pulse starts
    // from the banner's normal size.
    f.screens.MenuScreen->setShown(false);
    EXPECT_FALSE(f.loop.tweens().isTweening(f.MegaSpinner));
    EXPECT_EQ(f.MegaSpinner->scale(), QPointF(1, 1));
}

} // namespace
