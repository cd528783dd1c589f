/*
 * Checks what one experience step does to a player: the profile's new level and points, the values
 * handed to the display callback, and the requests sent. Each case fills the profile, runs the
 * step once and compares all three. A second test follows the floating text and its particle
 * through the frame loop.
 */
#include "contracts/subsystem_fixture.h"
#include "progression/progression_manager.h"

#include <gtest/gtest.h>

namespace {

struct StepFixture : SubsystemFixture
{
    StepFixture()
    {
        progression.BuildRewardLadders();
        // Records what would be displayed; the starting pair of -1 matches no case, so a callback
        // that was not called is noticed.
        progression.showExperience = [this](qint32 level, qint32 xp) { shown = { level, xp }; };
    }
    void at(qint32 level, qint32 xp)
    {
        wire::PlayerData me;
        me.ID = 9;
        me.Email = QStringLiteral("a@b.c");
        me.Level = level;
        me.Xp = xp;
        profile.fill(me);
    }

    ProgressionManager progression { context(), profile, profile };
    std::pair<qint32, qint32> shown { -1, -1 };
};

TEST(ExperienceStep, CreditsThirtyLevelsUpOnceReportsAndShowsTheResult)
{
    struct Case
    {
        qint32 level, xp;
        qint32 newLevel, newXp;
        bool reward;
    };
    // Each step adds 30. Level 3 needs 300, so 290 + 30 leaves 20 at level 4. Hitting the limit
    // exactly is enough: 570 + 30 = 600 gives level 21 with 0. Level 500 is kept, yet its points
    // still wrap, 3510 to 10. Level 0 becomes 1 and keeps its 70.
    const Case cases[] = {
        { 3, 290, 4, 20, false },
        { 4, 290, 5, 20, true },
        { 5, 290, 6, 20, false },
        { 20, 570, 21, 0, false },
        { 500, 3480, 500, 10, false },
        { 0, 40, 1, 70, false },
        { 7, 10, 7, 40, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level * 10000 + c.xp);
        StepFixture f;
        f.at(c.level, c.xp);
        f.progression.xpCalculated();
        EXPECT_EQ(f.profile.myPlayerData().Level, c.newLevel);
        EXPECT_EQ(f.profile.myPlayerData().Xp, c.newXp);
        EXPECT_EQ(f.shown, std::make_pair(c.newLevel, c.newXp));
        // The comparison is ordered: the reward request must go out before the level update, and
        // it names the level just reached.
        QList<FakeRequestSender::Request> expected;
        if (c.reward)
            expected.append(
                { "writeLevelReward", QStringLiteral(R"({"Id":"9","Message":"%1"})").arg(c.newLevel) });
        expected.append({ "Update_Level_XP",
            QStringLiteral(R"({"Email":"a@b.c","Xp":"%1","Level":"%2"})").arg(c.newXp).arg(c.newLevel) });
        EXPECT_EQ(f.sender.sent, expected);
    }
}

TEST(ExperienceStep, ThirtyXpFloatsForTwoSeconds)
{
    StepFixture f;
    f.at(1, 0);
    f.progression.xpCalculated();
    EXPECT_TRUE(f.progression.xpAnimateTxt->shown());
    EXPECT_EQ(f.progression.xpAnimateTxt->text(), QStringLiteral("30 XP"));
    EXPECT_NE(f.progression.xpParticle, nullptr);
    // Nineteen steps reach 1.9 s; the next one goes to 2.01 s, clear of rounding at the two-second
    // limit.
    for (int i = 0; i < 19; ++i)
        f.loop.step(0.1);
    EXPECT_TRUE(f.progression.xpAnimateTxt->shown());
    f.loop.step(0.11);
    EXPECT_FALSE(f.progression.xpAnimateTxt->shown());
    EXPECT_EQ(f.progression.xpParticle, nullptr);
}

} // namespace
