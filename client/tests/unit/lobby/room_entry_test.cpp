/*
 * Covers what happens between choosing a room and sitting at its table, and how others come and go
 * there. The path runs from the CheckSeatRoom reply to StartGame, then Room, then PlayerJoin, each
 * step set off by feeding in the server's answer to the last. Joins arrive as routines run on the
 * loop, because they may have to wait for the table's reset. Server seats are turned so that the
 * local player is at Players[0].
 */
#include "lobby_fixture.h"

#include <gtest/gtest.h>

namespace {

class RoomEntry : public ::testing::Test, protected LobbyFixture
{
protected:
    // Enters room 8 with a start bet of 10,000,000, the values that the Room and PlayerLeave
    // requests below must carry.
    RoomEntry() { lobby.OnGetDocumentsConnected3(room("yes", 10'000'000, 8)); }

    // The name is made from the server's seat, so a test can tell who landed in a place: seat 0
    // gives "P0".
    static wire::PlayerJoinResponseData player(qint32 seat, qint32 waitFlag = 0)
    {
        wire::PlayerJoinResponseData record;
        record.Seat = seat;
        record.Name = QStringLiteral("P%1").arg(seat);
        record.Avatar = 1;
        record.Chips = 2'500'000;
        record.Wait = waitFlag;
        return record;
    }
};

TEST_F(RoomEntry, AFreeSeatStartsTheGameTwoSecondsLaterAndTheServersStartSendsTheRoom)
{
    // Drops the CheckSeatRoom that entering the room has sent.
    sender.sent.clear();
    wire::CheckSeatRoomResponseData yes;
    yes.Status = QStringLiteral("yes");
    lobby.OnCheckSeatRoomConnected(yes);
    // The two steps straddle the pause: one frame short of two seconds nothing is sent, and one
    // frame past it the request is out.
    steps(2 - frame);
    EXPECT_TRUE(sender.sent.isEmpty());
    steps(2 * frame);
    EXPECT_EQ(sender.sent, (QList<FakeRequestSender::Request> { { "StartGame", QStringLiteral("{}") } }));

    // The button sends StartGame with no payload at all, whereas the delayed start sends an empty
    // object as its text.
    lobby.joinRoomBtn->press();
    EXPECT_EQ(sender.sent.last(), (FakeRequestSender::Request { "StartGame", std::nullopt }));

    // Seats the local player first, so that the reset made by the server's start can be seen.
    table.SetYou(0, 0);
    join(0);
    lobby.StartGame(wire::RoomData {});
    EXPECT_EQ(sender.sent.last(),
        (FakeRequestSender::Request { "Room", QStringLiteral(R"({"StartBet":"10000000","Room":"8"})") }));
    EXPECT_FALSE(table.Players[0]->shown()) << "the table is reset";

    wire::RoomData connected;
    connected.Room = QStringLiteral("8");
    lobby.OnRoomConnected(connected);
    // Chips, Level and Id travel as quoted text, while Avatar and Frame are bare numbers. The two
    // raw strings are joined into one by the compiler.
    EXPECT_EQ(sender.sent.last(),
        (FakeRequestSender::Request { "PlayerJoin",
            QStringLiteral(
                R"({"Name":"Ann","Room":"8","Chips":"100000000","Bjp":"0","Jp":"0","Avatar":2,"Frame":1,)"
                R"("Level":"7","Vip":"Gold","Id":"42"})") }));
}

TEST_F(RoomEntry, AFullRoomToastsAndLeaves)
{
    sender.sent.clear();
    wire::CheckSeatRoomResponseData no;
    no.Status = QStringLiteral("no");
    // A refusal still has to give the room up, so a PlayerLeave follows the toast and the overlay
    // says so.
    lobby.OnCheckSeatRoomConnected(no);
    steps(0.1);
    EXPECT_EQ(toasts(), QStringList { "Room is full." });
    EXPECT_EQ(
        sender.sent, (QList<FakeRequestSender::Request> { { "PlayerLeave", R"({"Room":"8","Id":"42"})" } }));
    EXPECT_EQ(loading.calls.mid(loading.calls.size() - 2), (QStringList { "show", "Leaving Room... 50" }));
}

TEST_F(RoomEntry, JoinsFillThePlaceOfTheirSeatTurnedRoundTheLocalPlayer)
{
    // With the local player at seat 4 of five, a seat's place is (seat - 4 + 5) % 5: seat 0 goes
    // to place 1 and seat 3 to place 4.
    lobby.OnYouConnected(wire::YouResponseData { 4, 0, 3 });
    // Throws away the sounds made so far, so that only those of the two joins are compared below.
    takeSounds();
    loop.start(lobby.OnPlayerJoinConnected(player(0)), lobby.routines());
    loop.start(lobby.OnWatchPlayerJoinConnected(player(3, 1)), lobby.routines());

    const PlayerItem *seat0 = table.Players[1];
    EXPECT_TRUE(seat0->shown());
    EXPECT_EQ(seat0->ActualSeat, 0);
    EXPECT_TRUE(seat0->IsActivePlayer);
    EXPECT_FALSE(seat0->IsWaitingPlayer);
    EXPECT_EQ(seat0->TotalChips->text(), QStringLiteral("$2,500,000"));
    EXPECT_EQ(seat0->AvatarName->text(), QStringLiteral("P0"));
    EXPECT_EQ(seat0->AvatarImage->tint(), QColor::fromRgbF(1, 1, 1, 1));
    // The log gives the turned place, 1, and not the server's seat, 0.
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Player Connected on seat:1")));

    const PlayerItem *seat3 = table.Players[4];
    EXPECT_EQ(seat3->ActualSeat, 3);
    EXPECT_FALSE(seat3->IsActivePlayer) << "a watcher is dealt nothing this hand";
    EXPECT_TRUE(seat3->IsWaitingPlayer);
    // A waiting player's picture is drawn in black at a quarter of full opacity, against plain
    // white for an active one.
    EXPECT_EQ(seat3->AvatarImage->tint(), QColor::fromRgbF(0, 0, 0, 0.25F));
    EXPECT_EQ(takeSounds(), (QStringList { "PlayerJoin", "PlayerJoin" }));
    EXPECT_FALSE(log.contains(LogLevel::Info, QStringLiteral("Player Connected on seat:4")));
}

TEST_F(RoomEntry, JoinsDuringThePresentationWaitForTheReset)
{
    lobby.OnYouConnected(wire::YouResponseData { 0, 0, 2 });
    // This player is seated before the presentation and must be gone after it, unlike the two who
    // join while it runs.
    join(1);
    wire::ChipsShare share;
    share.Seat = 1;
    // These two messages bring the table into its presentation, during which a join must not fill
    // a place that the reset would empty again.
    table.OnChipsShareConnected(share);
    table.OnStartWinShareConnected(wire::StartWinShare {});
    loop.start(lobby.OnPlayerJoinConnected(player(2)), lobby.routines());
    loop.start(lobby.OnWatchPlayerJoinConnected(player(3)), lobby.routines());
    // Just before the reset both routines are still waiting. Each logs a line on every retry, and
    // at least nine by now show that it keeps checking.
    steps(3.9);
    EXPECT_FALSE(table.Players[2]->shown());
    EXPECT_GE(log.lines(LogLevel::Info)
                  .count(QStringLiteral("Waiting For Reset Properly at OnPlayerJoinConnected")),
        9);
    EXPECT_GE(
        log.lines(LogLevel::Info).count(QStringLiteral("Waiting For Reset Properly at watch player join")),
        9);
    // The reset falls within this half second, and both waiting joins go through after it.
    steps(0.5);
    EXPECT_TRUE(table.Players[2]->shown());
    EXPECT_TRUE(table.Players[3]->shown());
    EXPECT_FALSE(table.Players[1]->shown()) << "emptied by the reset";
}

TEST_F(RoomEntry, APlayerLeavingEmptiesOnlyTheirPlaceAndTheLocalPlayerGoesToTheMenu)
{
    // From seat 2, the player at seat 3 is at place 1 and the local player at place 0.
    lobby.OnYouConnected(wire::YouResponseData { 2, 0, 2 });
    join(2);
    join(3);
    // The leaving player's timer is running, so the place is emptied in the middle of a turn.
    table.Players[1]->StartTimer(5);
    takeSounds();
    lobby.OnPlayerLeaveConnected(wire::PlayerLeaveResponseData { 3 });
    EXPECT_FALSE(table.Players[1]->shown());
    EXPECT_TRUE(table.Players[0]->shown());
    EXPECT_TRUE(screens.GameScreen->shown());
    EXPECT_EQ(takeSounds(), QStringList { "Fold" });

    // The seat is now the local player's own, and that is what turns a leave into a return to the
    // menu.
    lobby.OnPlayerLeaveConnected(wire::PlayerLeaveResponseData { 2 });
    EXPECT_FALSE(table.Players[0]->shown());
    EXPECT_FALSE(screens.GameScreen->shown());
    EXPECT_TRUE(screens.MenuScreen->shown());
    EXPECT_EQ(loading.calls.last(), QStringLiteral("hide"));
}

} // namespace
