/*
 * Tests the coin animation, from the number of coins an amount launches to the clean-up at its
 * end. A flight takes coins from a pool on a layer under the canvas, sends them to a copy of the
 * balance that counts up as they land, then runs the caller's callback and asks for fresh player
 * data. The tests step the loop by hand and look at the scene's nodes, while the fixture's event
 * list records the order of callback and request. Other cases cover overlapping flights, a pool
 * filled ahead, failures and a manager destroyed in mid-flight.
 */
#include "controls/picture.h"
#include "ui/coin_layer.h"
#include "ui_fixture.h"

#include <QLineF>
#include <gtest/gtest.h>

namespace {

struct CoinFixture : UiFixture
{
    // Null until a flight or Prepare() has made the layer, which is why the helpers below test it
    // and return empty lists.
    [[nodiscard]] Node *layer() const { return ui.coinFlight().CoinParent(); }
    [[nodiscard]] QList<Picture *> coins() const
    {
        // Lists the whole pool, resting coins included; flying() counts just those that are shown.
        QList<Picture *> out;
        if (layer())
            for (Node *child : layer()->childNodes())
                if (child->objectName() == "UICoin")
                    out.append(qobject_cast<Picture *>(child));
        return out;
    }
    [[nodiscard]] QList<BalanceCopy *> copies() const
    {
        QList<BalanceCopy *> out;
        if (layer())
            for (Node *child : layer()->childNodes())
                if (auto *copy = qobject_cast<BalanceCopy *>(child))
                    out.append(copy);
        return out;
    }
    [[nodiscard]] int flying() const
    {
        int n = 0;
        for (const Picture *coin : coins())
            n += coin->shown() ? 1 : 0;
        return n;
    }
};

TEST(CoinFlight, VisualCountGrowsWithTheLogOfTheAmountInSinglePrecision)
{
    // Zero and negative amounts give one coin, small ones 15, and 30 is the cap. In between, ten
    // times the amount adds five coins: 17, 22 and 27 for 1, 10 and 100 million.
    const std::pair<qint64, int> cases[] = {
        { -5, 1 },
        { 0, 1 },
        { 10, 15 },
        { 500000, 15 },
        { 700000, 16 },
        { 1000000, 17 },
        { 10000000, 22 }, // x is just above 6.5 in single precision
        { 100000000, 27 },
        { 1000000000, 30 },
        { 25000000000000, 30 },
    };
    for (const auto &[amount, count] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(UIManager::GetVisualCoinCount(amount), count);
    }
}

TEST(CoinFlight, AMillionFliesSeventeenCoinsAndCountsUpTheBalanceCopy)
{
    CoinFixture f;
    LogCapture log;
    f.ui.ShowCoinAnimation({ -200, -100 }, 1000000, [&] { f.events.append("onComplete"); });
    f.loop.step(0.02);

    ASSERT_NE(f.layer(), nullptr);
    EXPECT_EQ(f.layer()->objectName(), "CoinLayer");
    EXPECT_EQ(f.layer()->parentNode(), f.canvas);
    // As the last child of the canvas the layer is drawn over its siblings.
    EXPECT_EQ(f.layer()->siblingIndex(), f.canvas->childCount() - 1);
    // The pool is filled by a whole batch of 30 although this flight launches 17; the other 13
    // stay hidden.
    EXPECT_EQ(f.coins().size(), 30);
    EXPECT_EQ(f.flying(), 17);
    for (const Picture *coin : f.coins()) {
        if (coin->shown()) {
            // Coins start scattered within 30 units of the given point, not exactly on it.
            EXPECT_LE(QLineF(coin->localPosition(), QPointF(-200, -100)).length(), 30.0);
        }
    }

    ASSERT_EQ(f.copies().size(), 1);
    BalanceCopy *copy = f.copies()[0];
    EXPECT_EQ(copy->objectName(), "BalanceClone");
    EXPECT_EQ(copy->position(), f.balance->position());
    EXPECT_EQ(copy->balanceText()->text(), "5000");

    // The figure only climbs, the copy shakes, and every coin lands on the copy.
    qint64 shown = 5000;
    bool shook = false;
    QList<QPointF> landings;
    QList<bool> wasShown;
    for (const Picture *coin : f.coins())
        wasShown.append(coin->shown());
    // Runs once per frame until the first event. The copy is removed at the end of the flight, so
    // the last figure seen is kept in shown.
    const auto watch = [&] {
        if (!f.copies().isEmpty()) {
            const qint64 now = f.copies()[0]->balanceText()->text().toLongLong();
            EXPECT_GE(now, shown);
            shown = now;
            shook = shook || f.copies()[0]->scale() != QPointF(1, 1);
            const auto coins = f.coins();
            for (int i = 0; i < coins.size(); ++i) {
                // Going from shown to hidden counts as a landing, and a hidden coin still has the
                // position where it ended. The indexes match from frame to frame because the pool
                // does not grow during this flight.
                if (wasShown[i] && !coins[i]->shown())
                    landings.append(coins[i]->localPosition());
                wasShown[i] = coins[i]->shown();
            }
        }
        return !f.events.isEmpty();
    };
    ASSERT_TRUE(stepUntil(f.loop, watch, 4, 0.02));
    EXPECT_TRUE(shook);
    // 1000000 / 17 is 58823 in whole chips, and 17 x 58823 = 999991 on top of the starting 5000.
    EXPECT_EQ(shown, 1004991) << "17 coins of 58823: the 9 chips left over are not counted up";
    ASSERT_EQ(landings.size(), 17);
    for (const QPointF &p : landings)
        EXPECT_EQ(p, UiFixture::balancePlace);

    EXPECT_EQ(played(f.audioOut, SfxType::CoinCollect), 17);
    // The caller's callback runs before the player data is requested.
    EXPECT_EQ(f.events, (QStringList { "onComplete", "UpdatePlayerData" }));
    EXPECT_FALSE(f.layer()->shown());
    EXPECT_TRUE(f.copies().isEmpty());
    EXPECT_EQ(f.ui.coinFlight().pooledCoins(), 30);
    EXPECT_EQ(log.lines(LogLevel::Info),
        (QStringList { "Waiting for animation...", "Animation finished, cleaning up" }));
}

TEST(CoinFlight, SmallAmountsFlyAtLeastOneChipPerCoin)
{
    struct Case
    {
        qint64 amount;
        int coins;
        qint64 counted;
    };
    // The share per coin is rounded down but is at least 1: 31 over 15 coins gives 2 each and
    // counts 30, while 10 over 15 gives 0, raised to 1, and counts 15.
    const Case cases[] = { { 10, 15, 15 }, { 0, 1, 1 }, { -40, 1, 1 }, { 31, 15, 30 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        CoinFixture f;
        f.ui.ShowCoinAnimation({}, c.amount);
        f.loop.step(0.02);
        EXPECT_EQ(f.flying(), c.coins);
        BalanceCopy *copy = f.copies().value(0);
        ASSERT_NE(copy, nullptr);
        qint64 last = 0;
        const auto countedUp = [&] {
            // The pointer is read only while the copy is still listed, since the flight removes it
            // at its end.
            if (!f.copies().isEmpty())
                last = copy->balanceText()->text().toLongLong();
            return !f.events.isEmpty();
        };
        ASSERT_TRUE(stepUntil(f.loop, countedUp, 10, 0.02));
        EXPECT_EQ(last, 5000 + c.counted);
        // No callback was passed, so the request is the sole event.
        EXPECT_EQ(f.events, QStringList { "UpdatePlayerData" });
    }
}

TEST(CoinFlight, LastCoinLandsWithinTheTimelineAndTheFlightEndsAfterTheHold)
{
    CoinFixture f;
    f.ui.ShowCoinAnimation({}, 1000000000);
    f.loop.step(0.01);
    EXPECT_EQ(f.flying(), 30);
    // 29 x 0.03 + 0.05 + 0.5 + 0.15 after the launch frame, plus the frame of the launch.
    f.run(1.58, 0.01);
    EXPECT_EQ(f.flying(), 0);
    // Landing is not the end: with all coins down the flight still holds for a while before it
    // asks for the data.
    EXPECT_TRUE(f.events.isEmpty());
    f.run(1.55, 0.01);
    EXPECT_EQ(f.events, QStringList { "UpdatePlayerData" });
}

TEST(CoinFlight, TwoFlightsShareTheLayerAndThePoolGrowsByThirty)
{
    CoinFixture f;
    f.ui.ShowCoinAnimation({}, 1000000, [&] { f.events.append("first"); });
    f.loop.step(0.02);
    EXPECT_EQ(f.coins().size(), 30);
    Node *layer = f.layer();

    // Early enough that the first flight's 17 coins are all still in the air, as the count of 47
    // below requires.
    f.run(0.2);
    f.ui.ShowCoinAnimation({ 100, 0 }, 1000000000, [&] { f.events.append("second"); });
    f.loop.step(0.02);
    EXPECT_EQ(f.layer(), layer);
    // The 13 resting coins are too few for a flight of 30, so a further batch of 30 is made, not
    // just the 17 that are lacking.
    EXPECT_EQ(f.coins().size(), 60);
    EXPECT_EQ(f.flying(), 17 + 30);
    ASSERT_EQ(f.copies().size(), 2);

    // The first to finish hides the layer, with the other flight still in it.
    ASSERT_TRUE(stepUntil(
        f.loop, [&] { return f.events.contains("first"); }, 10, 0.02));
    EXPECT_FALSE(layer->shown());
    EXPECT_EQ(f.copies().size(), 1);
    ASSERT_TRUE(stepUntil(
        f.loop, [&] { return f.events.contains("second"); }, 10, 0.02));
    EXPECT_EQ(f.events, (QStringList { "first", "UpdatePlayerData", "second", "UpdatePlayerData" }));
    EXPECT_EQ(f.ui.coinFlight().pooledCoins(), 60);

    // The next flight reuses what exists.
    f.ui.ShowCoinAnimation({}, 10);
    f.loop.step(0.02);
    EXPECT_EQ(f.coins().size(), 60);
    // Shown again for the new flight, after the earlier ones hid it.
    EXPECT_TRUE(layer->shown());
}

// Building the coins' views is what held the first flight's first frame; made ahead, a coin
// a frame, the flight finds them all.
TEST(CoinFlight, PreparedAheadTheLayerWaitsHiddenAndTheFlightMakesNoCoin)
{
    CoinFixture f;
    f.ui.coinFlight().Prepare();
    ASSERT_NE(f.layer(), nullptr);
    EXPECT_FALSE(f.layer()->effectiveShown());
    // The first coin is made within the call itself; the others follow one per frame.
    EXPECT_EQ(f.coins().size(), 1);
    f.loop.step(0.02);
    f.ui.coinFlight().Prepare(); // under way: no second filling
    f.loop.step(0.02);
    // One coin from the call and one from each of two frames; a second filling beside the first
    // would have made more.
    EXPECT_EQ(f.coins().size(), 3);
    f.run(1);
    EXPECT_EQ(f.ui.coinFlight().pooledCoins(), CoinFlight::poolBatch);
    EXPECT_EQ(f.coins().size(), CoinFlight::poolBatch);
    EXPECT_FALSE(f.layer()->effectiveShown());

    f.ui.ShowCoinAnimation({}, 1000000000);
    f.loop.step(0.02);
    EXPECT_EQ(f.coins().size(), CoinFlight::poolBatch);
    EXPECT_TRUE(f.layer()->effectiveShown());
    EXPECT_EQ(f.flying(), 30);
    ASSERT_EQ(f.copies().size(), 1);
    EXPECT_EQ(f.copies().first()->siblingIndex(), 0) << "the coins fly over the balance copy";
    // Done already: preparing again adds nothing.
    f.ui.coinFlight().Prepare();
    // A few frames are run because a new filling would add its coins over time.
    f.run(0.1);
    EXPECT_EQ(f.coins().size(), CoinFlight::poolBatch);
}

TEST(CoinFlight, FailuresEndTheFlightWithoutCompletionOrRequest)
{
    {
        SCOPED_TRACE("no layer template");
        CoinFixture f;
        f.ui.coinFlight().setLayerTemplate({});
        LogCapture log;
        f.ui.ShowCoinAnimation({}, 5000, [&] { f.events.append("onComplete"); });
        // Longer than a full flight of 30 coins, which is over within about 3.1 s, so a late
        // callback or request would be caught.
        f.run(5);
        EXPECT_TRUE(f.events.isEmpty());
        EXPECT_EQ(f.layer(), nullptr);
        EXPECT_EQ(
            log.lines(LogLevel::Error), QStringList { "Coin Animation Parent prefab is not assigned." });
    }
    {
        SCOPED_TRACE("no canvas");
        CoinFixture f;
        // The canvas is looked up by its name, so renaming it is enough to make the lookup fail.
        f.canvas->setObjectName("Other");
        LogCapture log;
        f.ui.ShowCoinAnimation({}, 5000, [&] { f.events.append("onComplete"); });
        f.run(5);
        EXPECT_TRUE(f.events.isEmpty());
        EXPECT_EQ(log.lines(LogLevel::Error), QStringList { "Canvas not found." });
    }
}

TEST(CoinFlight, EndsCleanlyWhenTheServiceGoesMidFlight)
{
    UiFixture f;
    {
        // A second manager on the fixture's loop, in its own scope, so that the loop outlives it
        // and can be examined afterwards.
        UIManager ui(f.loop, &f.scene, f.audio, f.device, f.random, {});
        ui.coinFlight().setCoinAmountForClone(f.balance);
        ui.ShowCoinAnimation({}, 1000000);
        // Well in mid-flight: the last of 17 coins lands about 16 x 0.03 + 0.7 = 1.18 s after
        // launch.
        f.run(0.8);
        EXPECT_GT(f.loop.tweens().active(), 0);
    }
    // Checked before any further frame, so the tweens must stop with the manager's destruction and
    // not on a later step.
    EXPECT_EQ(f.loop.tweens().active(), 0);
    // Nothing is left that could call into the service that is gone.
    f.run(3);
    EXPECT_EQ(f.loop.routineCount(), 0);
}

} // namespace
