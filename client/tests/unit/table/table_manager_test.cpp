/*
 * Drives the table manager through the fixture's fakes and checks its start-up reset, the turning
 * of server seats to local places, and how it treats seats it does not have. Input arrives as
 * filled records or as JSON through feed(), and results are read from the table's own fields, the
 * sender and the captured log. SetYou comes before the joins, because local places depend on it.
 */
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

class TableSeams : public ::testing::Test, protected TableFixture
{
};

TEST_F(TableSeams, TheStartUpResetRestoresTheDeckEmptiesTheSeatsAndStopsTheDeal)
{
    EXPECT_TRUE(table.totalCards2.isEmpty()) << "the deck is built by the start-up, not at creation";
    table.SetYou(0, 0);
    join(0);
    join(3);
    // A deck of 52 equal cards cannot pass for the ordered one, so the comparison below proves
    // that the reset rewrote it.
    table.totalCards2 = QList<qint32>(52, 7);
    table.StartCardPassingProcess();
    steps(0.5);
    ASSERT_FALSE(cardsOnTable().isEmpty());

    table.ResetForStartUp();
    // Time enough for a deal that survived the reset to put cards out again.
    steps(3);

    QList<qint32> ordered;
    for (qint32 card = 0; card < 52; ++card)
        ordered.append(card);
    EXPECT_EQ(table.totalCards2, ordered);
    EXPECT_TRUE(cardsOnTable().isEmpty());
    EXPECT_FALSE(table.dealHandle.running());
    for (const PlayerItem *seat : table.Players) {
        EXPECT_FALSE(seat->shown());
        EXPECT_EQ(seat->ActualSeat, -1);
    }
    EXPECT_TRUE(sender.sent.isEmpty());
}

TEST_F(TableSeams, ServerSeatsTurnSoThatTheLocalPlayerSitsAtPlaceZero)
{
    struct Case
    {
        qint32 you;
        int places[5]; // of server seats 0 to 4
    };
    // The place is (seat - you + 5) % 5: with the local player on seat 2, server seat 0 gives 3
    // and seat 2 gives 0.
    const Case cases[] = {
        { 0, { 0, 1, 2, 3, 4 } },
        { 2, { 3, 4, 0, 1, 2 } },
        { 4, { 1, 2, 3, 4, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.you);
        table.SetYou(c.you, 0);
        for (qint32 seat = 0; seat < 5; ++seat)
            EXPECT_EQ(table.GetLocalSeat(seat), c.places[seat]) << "server seat " << seat;
    }
}

TEST_F(TableSeams, SeatsOutsideTheTableAreLoggedAndIgnoredInEveryRecord)
{
    table.SetYou(1, 0);
    table.SetYou(5, 0);
    table.SetYou(-1, 0);
    EXPECT_EQ(table.you, 1);
    join(7);
    feed(&TableManager::OnBETConnected, R"({"BetAmount":5,"Seat":5,"Chips":9})");
    feed(&TableManager::OnFOLDConnected, R"({"Seat":-3})");
    feed(&TableManager::OnCurrPlayConnected, R"({"Timer":5,"CurrentSeat":9})");
    feed(&TableManager::OnChipsShareConnected, R"({"Seat":6,"WinValue":5,"Chips":9})");
    feed(&TableManager::OnRevealCardsConnected, R"({"Seat":-1,"Cards":"1,2"})");
    EXPECT_TRUE(table.WinnersArr.isEmpty());
    for (const PlayerItem *seat : table.Players)
        EXPECT_FALSE(seat->shown());
    // One warning per refused call: two from SetYou, one from the join and five from the records
    // fed.
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 8)
        << log.lines(LogLevel::Warning).join(u'\n').toStdString();
}

TEST_F(TableSeams, AShowdownOnADeckNeverBuiltChangesNothing)
{
    ASSERT_TRUE(table.totalCards2.isEmpty());
    table.SetYou(0, 1);
    join(2);
    feed(&TableManager::OnRevealCardsConnected, R"({"Seat":2,"Cards":"17,33"})");
    EXPECT_TRUE(table.totalCards2.isEmpty());
}

} // namespace
