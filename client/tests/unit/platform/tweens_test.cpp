/*
 * Steps tweens by hand with chosen time spans and checks the values they set, when they complete
 * and how they are ended early. Some tests drive a Tweens set directly; others go through a
 * FrameLoop, whose step also runs posted actions. Values arrive either in the public fields of a
 * FakeTweenable or through a callback that records them. Time moves only through step, so each
 * expected value follows from the elapsed time, the duration and the ease.
 */
#include "platform/fake_tweenable.h"
#include "platform/frame_loop.h"
#include "platform/tweens.h"

#include <QObject>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Node = FakeTweenable;

// The table holds curves that run from 0 to 1 and differ at the middle: InQuad gives 0.5 * 0.5 =
// 0.25, OutQuad mirrors it with 0.75. OutElastic and Punch are checked apart, since one passes 1
// on the way and the other ends on 0.
TEST(Easing, EndPointsAndShape)
{
    struct Case
    {
        Ease ease;
        double atHalf;
    };
    const Case cases[] = {
        { Ease::Linear, 0.5 },
        { Ease::InQuad, 0.25 },
        { Ease::OutQuad, 0.75 },
        { Ease::InOutQuad, 0.5 },
        { Ease::InOutSine, 0.5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_DOUBLE_EQ(easeValue(c.ease, 0.0), 0.0);
        EXPECT_DOUBLE_EQ(easeValue(c.ease, 1.0), 1.0);
        EXPECT_NEAR(easeValue(c.ease, 0.5), c.atHalf, 1e-9);
    }
    EXPECT_DOUBLE_EQ(easeValue(Ease::OutElastic, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(easeValue(Ease::OutElastic, 1.0), 1.0);
    EXPECT_GT(easeValue(Ease::OutElastic, 0.15), 1.0) << "out elastic overshoots";

    // Punch swings out towards the target and settles back on the start.
    double peak = 0;
    // Largest swing to either side in the last fifth of the run, from progress 0.8 on.
    double late = 0;
    bool wentBack = false;
    for (int i = 0; i <= 100; ++i) {
        const double v = easeValue(Ease::Punch, i / 100.0);
        peak = std::max(peak, v);
        // A negative value lies beyond the start, on the side away from the target.
        wentBack = wentBack || v < 0;
        if (i >= 80)
            late = std::max(late, std::abs(v));
    }
    EXPECT_DOUBLE_EQ(easeValue(Ease::Punch, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(easeValue(Ease::Punch, 1.0), 0.0);
    EXPECT_GT(peak, 0.8);
    EXPECT_TRUE(wentBack);
    EXPECT_LT(late, 0.25 * peak) << "the swing decays";
}

TEST(Tweens, MoveEndsExactlyOnTargetWhenTheDurationIsReached)
{
    Tweens tweens;
    Node node;
    node.pos = { 10, 10 };
    int completed = 0;
    // No ease is set, and the checks below show the default is linear: after 0.1 of 0.3 s, x is 10
    // + 10 / 3.
    tweens.move(&node, { 20, 30 }, 0.3).onComplete([&] { ++completed; });
    tweens.step(0.1);
    EXPECT_NEAR(node.pos.x(), 13.333333333333, 1e-9); // a third of the way
    EXPECT_NEAR(node.pos.y(), 16.666666666667, 1e-9);
    tweens.step(0.1);
    EXPECT_EQ(completed, 0);
    tweens.step(0.1); // 0.30000000000000004 or a hair under: reached either way
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(node.pos, QPointF(20, 30));
    EXPECT_EQ(tweens.active(), 0);
    // A finished tween has left the set, so a further step must not run its callback again.
    tweens.step(0.1);
    EXPECT_EQ(completed, 1);
}

TEST(Tweens, DelayWaitsAndTheStartValueIsTakenWhenItStarts)
{
    FrameLoop loop;
    Node node;
    loop.tweens().move(&node, { 100, 0 }, 1.0).delay(0.5);
    loop.tweens().scaleTo(&node, { 2, 2 }, 1.0).delay(0.5).ease(Ease::InQuad);
    loop.tweens().rotateTo(&node, 90, 1.0).delay(0.25);
    // This uses up the whole delay of the rotation, which then stands at progress 0; the next 0.25
    // s turns it by 90 * 0.25 = 22.5.
    loop.step(0.25);
    EXPECT_EQ(node.pos, QPointF(0, 0));
    EXPECT_EQ(node.rot, 0.0);
    node.pos = { 50, 0 }; // moved by something else during the delay
    loop.step(0.25);
    EXPECT_EQ(node.pos, QPointF(50, 0)) << "started, progress 0";
    EXPECT_NEAR(node.rot, 22.5, 1e-9);
    // The move is halfway from 50, not from 0: 50 + 50 * 0.5 = 75. InQuad has covered a quarter at
    // half time, so the scale goes from 1 to 1.25.
    loop.step(0.5);
    EXPECT_NEAR(node.pos.x(), 75, 1e-9);
    EXPECT_NEAR(node.scl.x(), 1.25, 1e-9);
    loop.step(0.5);
    EXPECT_EQ(node.pos, QPointF(100, 0));
    EXPECT_EQ(node.scl, QPointF(2, 2));
    EXPECT_EQ(node.rot, 90.0);
}

TEST(Tweens, TweenMadeDuringAFrameAdvancesFromTheNextFrame)
{
    FrameLoop loop;
    std::vector<double> values;
    loop.step(0.1);
    // The action runs inside the next step and makes the tween there. That frame must not count
    // towards its 0.4 s, so the two frames after it give 0.25 and 0.5.
    loop.actions().post(
        [&] { loop.tweens().value(nullptr, 0, 1, 0.4, [&](double v) { values.push_back(v); }); });
    loop.step(0.1);
    EXPECT_TRUE(values.empty());
    loop.step(0.1);
    loop.step(0.1);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.25, 1e-9);
    EXPECT_NEAR(values[1], 0.5, 1e-9);
}

TEST(Tweens, PingPongGoesThereAndBackThenCompletes)
{
    Tweens tweens;
    double value = -1;
    std::vector<double> seen;
    int completed = 0;
    // Each leg counts as a loop, so two loops of 1 s are one trip there and back in 2 s, or four
    // steps of 0.5.
    tweens.value(nullptr, 0, 10, 1.0, [&](double v) { value = v; })
        .loops(2, LoopType::PingPong)
        .onComplete([&] { ++completed; });
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(completed, 0);
        tweens.step(0.5);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<double> { 5, 10, 5, 0 })) << "an even count ends on the start value";
    EXPECT_EQ(completed, 1);

    std::vector<double> odd;
    tweens.value(nullptr, 0, 10, 1.0, [&](double v) { odd.push_back(v); }).loops(3, LoopType::PingPong);
    // Three legs of 1 s take 12 steps of 0.25; the 13th must add no value.
    for (int i = 0; i < 13; ++i)
        tweens.step(0.25);
    const std::vector<double> expected { 2.5, 5, 7.5, 10, 7.5, 5, 2.5, 0, 2.5, 5, 7.5, 10 };
    ASSERT_EQ(odd.size(), expected.size());
    for (size_t i = 0; i < odd.size(); ++i)
        EXPECT_NEAR(odd[i], expected[i], 1e-9) << "frame " << i;
    EXPECT_EQ(tweens.active(), 0);
}

TEST(Tweens, RestartLoopsAndForeverUntilKilled)
{
    Tweens tweens;
    Node node;
    std::vector<double> values;
    tweens.value(&node, 0, 1, 1.0, [&](double v) { values.push_back(v); }).loops(2);
    int foreverCompleted = 0;
    tweens.rotateTo(&node, 360, 1.0).loops(-1, LoopType::PingPong).onComplete([&] { ++foreverCompleted; });
    for (int i = 0; i < 4; ++i)
        tweens.step(0.5);
    // Without a loop type the value restarts: at 1 s it is already 0, the start of the second
    // loop, while the last loop ends on 1.
    const std::vector<double> expected { 0.5, 0, 0.5, 1 };
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-9);
    // Another 500 s, far beyond any finite run above; a count of -1 stays active until it is
    // killed, and that kill does not complete it.
    for (int i = 0; i < 1000; ++i)
        tweens.step(0.5);
    EXPECT_EQ(tweens.active(), 1);
    EXPECT_EQ(foreverCompleted, 0);
    tweens.killTweensOf(&node);
    EXPECT_EQ(tweens.active(), 0);
    EXPECT_EQ(foreverCompleted, 0);
}

// A slow motion stepped at 4 a second by a 60 Hz loop: values only on its grid, a new one
// only at a step, the end on time and exact; a tween of the same start and rate steps in the
// same frames, so the two ask for the same few frames to be drawn.
TEST(Tweens, StepRateSetsValuesOnItsGridOnlyAndKeepsTheEnd)
{
    Tweens tweens;
    Node node;
    // The callback reads frame by reference, so each value is stored with the frame being stepped.
    std::vector<std::pair<int, double>> values;
    std::vector<int> turnedAt;
    int frame = 0;
    bool done = false;
    tweens.value(&node, 0, 1, 1.0, [&](double v) { values.emplace_back(frame, v); })
        .stepsPerSecond(4)
        .onComplete([&] { done = true; });
    tweens.rotateTo(&node, 90, 0.5).loops(-1, LoopType::PingPong).stepsPerSecond(4);
    double lastTurn = node.rot;
    for (frame = 1; frame <= 60 && !done; ++frame) {
        tweens.step(1.0 / 60);
        // The rotation has no value callback here, so its steps are found by comparing it with the
        // previous frame.
        if (node.rot != lastTurn)
            turnedAt.push_back(frame);
        lastTurn = node.rot;
    }
    EXPECT_TRUE(done);
    // The loop raises frame once more after the frame that sets done, hence the minus one.
    EXPECT_EQ(frame - 1, 60);
    // The start value when it starts, then 0.25, 0.5, 0.75 and the end.
    ASSERT_EQ(values.size(), 5U);
    std::vector<int> steppedAt;
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_DOUBLE_EQ(values[i].second, 0.25 * double(i));
        steppedAt.push_back(values[i].first);
    }
    // A quarter second is 15 frames at 60 Hz; the entry at frame 1 is the start value.
    EXPECT_EQ(steppedAt, (std::vector<int> { 1, 15, 30, 45, 60 }));
    // The rotation also starts in frame 1, but on the value it already has, so no change was
    // recorded there.
    steppedAt.erase(steppedAt.begin());
    // The turn (0.5 s each way) goes 45, 90, then back: 45, 0 on the same frames.
    EXPECT_EQ(turnedAt, steppedAt);
    EXPECT_DOUBLE_EQ(node.rot, 0);
}

// A tweened object whose Tweenable base is not at its start: kill by `this` must find it.
struct Widget : QObject, Node
{
    // Passes the address of the whole Widget as an untyped pointer, without the shift to its
    // Tweenable base that a typed conversion would make.
    void stopAll(Tweens &tweens) { tweens.killTweensOf(static_cast<const void *>(this)); }
};

TEST(Tweens, KillByTargetWithAndWithoutCompletion)
{
    Tweens tweens;
    Node a;
    Node b;
    int doneA = 0;
    int doneB = 0;
    double value = 0;
    tweens.move(&a, { 10, 0 }, 1.0).onComplete([&] { ++doneA; });
    tweens.value(&a, 0, 100, 1.0, [&](double v) { value = v; }).onComplete([&] { ++doneA; });
    tweens.move(&b, { 10, 0 }, 1.0).onComplete([&] { ++doneB; });
    tweens.step(0.5);
    ASSERT_TRUE(tweens.isTweening(&a));

    // Ends both tweens of a: the move that drives it and the value tween that merely names it as
    // target.
    tweens.killTweensOf(&a);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(a.pos, QPointF(5, 0)) << "stops where it is";
    EXPECT_NEAR(value, 50, 1e-9);
    EXPECT_FALSE(tweens.isTweening(&a));
    EXPECT_EQ(tweens.active(), 1);

    // With true, the end value is set and the callback runs within this call, with no step needed.
    tweens.killTweensOf(&b, true);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(b.pos, QPointF(10, 0)) << "jumps to its end";
    tweens.step(1.0);
    EXPECT_EQ(doneA, 0);

    Widget w;
    tweens.move(&w, { 1, 1 }, 1.0);
    // Guards the test itself: with equal addresses the kill below would succeed without showing
    // anything.
    ASSERT_NE(static_cast<const void *>(&w), static_cast<const void *>(static_cast<Tweenable *>(&w)));
    w.stopAll(tweens);
    EXPECT_EQ(tweens.active(), 0);
}

TEST(Tweens, CompletionCallbacksRunInCreationOrder)
{
    FrameLoop loop;
    std::vector<std::string> order;
    double sink = 0;
    auto apply = [&](double v) { sink = v; };
    // Only its address matters, as a target shared by several tweens.
    const int key = 0;
    // Different durations and delays, all ending within the same frame.
    loop.tweens().value(&key, 0, 1, 0.9, apply).onComplete([&] { order.emplace_back("a"); });
    loop.tweens().value(&key, 0, 1, 0.2, apply).delay(0.1).onComplete([&] { order.emplace_back("b"); });
    loop.tweens().value(nullptr, 0, 1, 0.5, apply).onComplete([&] {
        order.emplace_back("c");
        // Chained from a callback: starts in the next frame.
        loop.tweens().value(nullptr, 0, 1, 1.0, apply).onComplete([&] { order.emplace_back("d"); });
    });
    loop.tweens().value(&key, 0, 1, 0.1, apply).onComplete([&] { order.emplace_back("e"); });
    // By end time the order would be e (0.1 s), b (0.3), c (0.5), a (0.9); creation order must
    // win.
    loop.step(1.0);
    EXPECT_EQ(order, (std::vector<std::string> { "a", "b", "c", "e" }));
    loop.step(1.0);
    EXPECT_EQ(order.back(), "d");

    order.clear();
    loop.tweens().value(&key, 0, 1, 3, apply).onComplete([&] { order.emplace_back("x"); });
    loop.tweens().value(&key, 0, 1, 1, apply).onComplete([&] { order.emplace_back("y"); });
    // Completing by kill keeps creation order too, though x had the longer time left.
    loop.tweens().killTweensOf(&key, true);
    EXPECT_EQ(order, (std::vector<std::string> { "x", "y" }));
}

TEST(Tweens, PunchScaleSwingsAndSettlesOnTheStart)
{
    Tweens tweens;
    Node balance;
    int done = 0;
    tweens.scaleTo(&balance, { 1.3, 1.3 }, 0.2).ease(Ease::Punch).onComplete([&] { ++done; });
    double peak = 1;
    for (int i = 0; i < 10; ++i) {
        tweens.step(0.02);
        peak = std::max(peak, balance.scl.x());
    }
    EXPECT_EQ(done, 1);
    // The scale is 1 + 0.3 * v for a punch value v, so v must pass two thirds and stay at or below
    // 1.
    EXPECT_GT(peak, 1.2);
    EXPECT_LE(peak, 1.3);
    EXPECT_EQ(balance.scl, QPointF(1, 1));
}

} // namespace

namespace {

TEST(Tweens, DestroyingATweenedObjectEndsItsTweensQuietly)
{
    Tweens tweens;
    auto doomed = std::make_unique<Node>();
    Node survivor;
    bool doomedCompleted = false;
    tweens.move(doomed.get(), { 10, 0 }, 1.0).onComplete([&] { doomedCompleted = true; });
    tweens.scaleTo(doomed.get(), { 2, 2 }, 1.0);
    tweens.move(&survivor, { 10, 0 }, 1.0);
    tweens.step(0.5);
    // Both tweens of the node must leave the set here, or the next step would write to a deleted
    // object.
    doomed.reset(); // a panel deletes its node mid-flight
    EXPECT_EQ(tweens.active(), 1);
    tweens.step(0.6);
    EXPECT_FALSE(doomedCompleted);
    EXPECT_EQ(survivor.position(), QPointF(10, 0));
    EXPECT_EQ(tweens.active(), 0);
}

TEST(Tweens, AnObjectMayOutliveATweenSetAndBeDrivenByAnother)
{
    Tweens later;
    auto object = std::make_unique<Node>();
    {
        // The inner scope destroys this set while its tween is a quarter done, so the object
        // outlives a set that was driving it.
        Tweens gone;
        gone.move(object.get(), { 1, 1 }, 1.0);
        gone.step(0.25);
    }
    later.move(object.get(), { 5, 5 }, 1.0);
    later.step(0.5);
    EXPECT_EQ(later.active(), 1);
    object.reset(); // reaches only the set that still exists
    EXPECT_EQ(later.active(), 0);
}

} // namespace
