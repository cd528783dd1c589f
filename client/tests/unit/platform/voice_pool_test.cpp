#include "platform/audio_out.h"
#include "platform/frame_loop.h"

#include <gtest/gtest.h>

namespace {

// A coin flight launches a coin about every 0.03 s with a 0.6 s clip; binary fractions keep
// the sums exact, so a voice ends exactly twenty gaps after it starts.
constexpr double launchGap = 1.0 / 32;
constexpr double clipLength = 20 * launchGap;

/// Everything the fake voices of one pool did, on the frame loop's clock.
struct Stage
{
    FrameLoop loop;
    int made = 0;
    int started = 0;
    int cutOff = 0; ///< voices stopped or restarted while still sounding
    int heardMuted = 0;
    bool clipBroken = false;
};

// Loads in the frame after it is made (a play() meanwhile is pending), then sounds for the
// clip's length.
class FakeVoice : public EffectVoice
{
public:
    explicit FakeVoice(Stage &stage)
        : stage_(stage)
        , readyAt_(stage.loop.frameCount() + 1)
    {
        ++stage_.made;
    }
    [[nodiscard]] bool failed() const override { return stage_.clipBroken; }
    [[nodiscard]] bool busy() const override
    {
        return (pending_ && stage_.loop.frameCount() < readyAt_) || sounding();
    }
    void play() override
    {
        if (busy())
            ++stage_.cutOff;
        pending_ = true;
        startedAt_ = stage_.loop.time();
        ++stage_.started;
        stage_.heardMuted += muted_ ? 1 : 0;
    }
    void setMuted(bool muted) override { muted_ = muted; }

private:
    [[nodiscard]] bool sounding() const { return pending_ && stage_.loop.time() < startedAt_ + clipLength; }

    Stage &stage_;
    std::uint64_t readyAt_;
    bool pending_ = false;
    bool muted_ = false;
    double startedAt_ = 0;
};

VoicePool poolOn(Stage &stage)
{
    return VoicePool([&stage] { return std::make_unique<FakeVoice>(stage); });
}

TEST(VoicePool, ACoinFlightsOneShotsAllSoundToTheirEnd)
{
    Stage stage;
    VoicePool pool = poolOn(stage);
    // Two coins in the first frame (the second finds the first voice still loading), then
    // one per gap: at most twenty-one sound at once.
    EXPECT_EQ(pool.play(false), VoicePool::Played::yes);
    for (int coin = 1; coin < 30; ++coin) {
        EXPECT_EQ(pool.play(false), VoicePool::Played::yes);
        stage.loop.step(launchGap);
    }
    EXPECT_EQ(stage.started, 30);
    EXPECT_EQ(stage.cutOff, 0);
    EXPECT_EQ(pool.size(), 21u);

    // Once they have finished, the next flight plays on the same voices.
    stage.loop.step(clipLength);
    for (int coin = 0; coin < 20; ++coin) {
        pool.play(false);
        stage.loop.step(launchGap);
    }
    EXPECT_EQ(stage.cutOff, 0);
    EXPECT_EQ(pool.size(), 21u);
}

TEST(VoicePool, NewVoicesFollowTheMuteSwitch)
{
    Stage stage;
    VoicePool pool = poolOn(stage);
    pool.play(true);
    pool.play(true); // a second voice, made while muted
    pool.setMuted(false);
    pool.play(false); // a third, while the first two still sound
    EXPECT_EQ(stage.made, 3);
    EXPECT_EQ(stage.heardMuted, 2);
    pool.setMuted(true);
    stage.loop.step(clipLength);
    pool.play(true); // reuses a voice, now muted
    EXPECT_EQ(stage.heardMuted, 3);
}

TEST(VoicePool, AClipThatCannotLoadPlaysNothingMore)
{
    Stage stage;
    VoicePool pool = poolOn(stage);
    EXPECT_EQ(pool.play(false), VoicePool::Played::yes); // not known to fail before it loads
    stage.clipBroken = true;
    stage.loop.step(launchGap);
    EXPECT_EQ(pool.play(false), VoicePool::Played::failed);
    EXPECT_EQ(pool.play(false), VoicePool::Played::failed);
    EXPECT_EQ(stage.made, 1);
    EXPECT_EQ(stage.started, 1);
}

TEST(VoicePool, PastItsLimitAOneShotIsDroppedRatherThanCuttingOneOff)
{
    Stage stage;
    VoicePool pool = poolOn(stage);
    for (std::size_t i = 0; i < VoicePool::maxVoices; ++i)
        ASSERT_EQ(pool.play(false), VoicePool::Played::yes);
    EXPECT_EQ(pool.play(false), VoicePool::Played::dropped);
    EXPECT_EQ(stage.cutOff, 0);
    EXPECT_EQ(pool.size(), VoicePool::maxVoices);
    stage.loop.step(clipLength);
    EXPECT_EQ(pool.play(false), VoicePool::Played::yes);
}

} // namespace
