/*
 * Guards the level reward ladder from two sides: its levels and prizes must equal the server's
 * data file entry by entry, and building the manager's lists twice must give the same 28 entries
 * as building them once.
 */
#include "contracts/subsystem_fixture.h"
#include "progression/progression_manager.h"
#include "progression/reward_ladder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The reference server pays the level rewards from its own data file: both sides must name
// the same levels and prizes in the same order.
TEST(RewardLadder, MatchesTheServersLadder)
{
    QFile file(QStringLiteral(FELT_SERVER_DIR "/src/rewards/level_rewards.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QJsonArray server = QJsonDocument::fromJson(file.readAll()).array();
    // The loop indexes the client's steps by the server's count, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(server.size(), qsizetype(RewardLadder::steps.size()));
    for (qsizetype i = 0; i < server.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject step = server[i].toObject();
        EXPECT_EQ(step.value(QLatin1String("level")).toInteger(), RewardLadder::steps[i].level);
        EXPECT_EQ(step.value(QLatin1String("chips")).toInteger(), RewardLadder::steps[i].prize);
    }
}

TEST(RewardLadder, IsBuiltAfreshEachTime)
{
    SubsystemFixture seams;
    ProgressionManager progression(seams.context(), seams.profile, seams.profile);
    progression.BuildRewardLadders();
    // The second call must replace the entries of the first; appending would give 56.
    progression.BuildRewardLadders();
    ASSERT_EQ(progression.levelRewardLevels.size(), 28);
    ASSERT_EQ(progression.levelRewardLevels2.size(), 28);
    EXPECT_EQ(progression.levelRewardLevels.first(), 5);
    EXPECT_EQ(progression.levelRewardLevels2.first(), 50'000'000);
    EXPECT_EQ(progression.levelRewardLevels[20], 150);
    // This prize is far beyond the 32-bit range, so it also checks that prizes keep their full
    // width.
    EXPECT_EQ(progression.levelRewardLevels2[20], 200'000'000'000);
}

} // namespace
