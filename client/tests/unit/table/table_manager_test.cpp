#include "contracts/subsystem_fixture.h"
#include "table/table_manager.h"

#include <gtest/gtest.h>

namespace {

// The table subsystem on fakes of its seams: no controller anywhere.
class TableSeams : public ::testing::Test, protected SubsystemFixture
{
protected:
    TableManager table { context(), profile, profile, startingValues };
};

Routine dealForever(int &frames)
{
    for (;;) {
        co_await nextFrame();
        ++frames;
    }
}

TEST_F(TableSeams, TheStartUpResetRestoresTheDeckAndSlotsAndStopsTheDeal)
{
    EXPECT_TRUE(table.totalCards2.isEmpty()) << "the deck is built by the start-up, not at creation";
    EXPECT_EQ(table.cards, QList<Node *>(10, nullptr));

    table.totalCards2 = { 51, 7, 3 };
    Node card;
    table.centerCards[2] = &card;
    int frames = 0;
    table.dealHandle = loop.start(dealForever(frames), table.routines());
    loop.step(0.1);
    ASSERT_EQ(frames, 1);

    table.ResetForStartUp();
    loop.step(0.1);

    EXPECT_EQ(table.totalCards2,
        (QList<qint32> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
            24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
            48, 49, 50, 51 }));
    EXPECT_EQ(table.cards, QList<Node *>(10, nullptr));
    EXPECT_EQ(table.openCards, QList<Node *>(10, nullptr));
    EXPECT_EQ(table.centerCards, QList<Node *>(5, nullptr));
    EXPECT_FALSE(table.dealHandle.running());
    EXPECT_EQ(frames, 1) << "the deal routine stopped";
    EXPECT_TRUE(sender.sent.isEmpty());
}

} // namespace
