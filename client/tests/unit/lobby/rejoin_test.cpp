/*
 * Follows a seated player through a lost connection and the return. OnConnectionLost notes whether
 * a seat was held, and the next OnSignedIn then asks for that seat with CheckSeatRoom marked as a
 * rejoin. A "yes" leads to StartGame and then to the seat message, while a "no" resets the table
 * and shows the menu. The tests call these handlers in the order in which a reconnection would
 * bring them.
 */
#include "lobby_fixture.h"

#include <gtest/gtest.h>

namespace {

// A player seated at room 8 whose connection goes down, then comes back signed in.
class Rejoin : public ::testing::Test, protected LobbyFixture
{
protected:
    Rejoin()
    {
        lobby.OnGetDocumentsConnected3(room("yes", 10'000'000, 8));
        lobby.OnYouConnected(wire::YouResponseData { 2, 0, 3 });
        screens.GameScreen->setShown(true);
        screens.MenuScreen->setShown(false);
    }

    /// What the sign-in of a reconnection does to the screens, then its signal.
    void signInAgain()
    {
        // The menu is put up before the signal, so a rejoin has to hide it again, while a plain
        // sign-in leaves it on screen.
        screens.MenuScreen->setShown(true);
        lobby.OnSignedIn();
    }

    static wire::CheckSeatRoomResponseData status(const char *value)
    {
        wire::CheckSeatRoomResponseData r;
        r.Status = QString::fromLatin1(value);
        return r;
    }
};

TEST_F(Rejoin, AfterALostConnectionTheSignInAsksForTheHeldSeatAndGoesStraightBackToIt)
{
    lobby.OnConnectionLost();
    sender.sent.clear();
    signInAgain();
    EXPECT_FALSE(screens.MenuScreen->shown()) << "the table stays on screen, not the menu";
    EXPECT_TRUE(screens.GameScreen->shown());
    // Only the last two calls are compared, since the list also holds whatever came before the
    // sign-in.
    EXPECT_EQ(loading.calls.mid(loading.calls.size() - 2),
        (QStringList { "show", "Returning to your seat... 50" }));
    EXPECT_EQ(sender.sent,
        (QList<FakeRequestSender::Request> { { "CheckSeatRoom", R"({"Room":"8","Rejoin":"yes"})" } }));
    EXPECT_TRUE(lobby.rejoining());

    sender.sent.clear();
    // No time is stepped between the reply and the check, so a StartGame sent after a delay would
    // be missed here and fail the test.
    lobby.OnCheckSeatRoomConnected(status("yes"));
    EXPECT_EQ(sender.sent, (QList<FakeRequestSender::Request> { { "StartGame", QStringLiteral("{}") } }))
        << "at once, without the new seat's pause";

    // The seat message completes the return: the flag is down and the overlay hidden once it has
    // been handled. Sign-ins after it ask for nothing until another loss.
    lobby.OnYouConnected(wire::YouResponseData { 2, 0, 3 });
    EXPECT_FALSE(lobby.rejoining());
    EXPECT_EQ(loading.calls.last(), QStringLiteral("hide"));
    EXPECT_EQ(table.you, 2);

    // A later sign-in without a lost connection is a plain one.
    sender.sent.clear();
    signInAgain();
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_TRUE(screens.MenuScreen->shown());
}

TEST_F(Rejoin, ASeatGivenUpMeanwhileIsToldInAToastAndTheMenuIsShown)
{
    // The local player sits at seat 2, so this join fills Players[0], and the later check on that
    // place proves the reset.
    join(2);
    lobby.OnConnectionLost();
    signInAgain();
    sender.sent.clear();
    lobby.OnCheckSeatRoomConnected(status("no"));
    steps(0.1);
    EXPECT_EQ(toasts(), QStringList { "Your seat was given up while you were away." });
    EXPECT_TRUE(sender.sent.isEmpty()) << "no seat to leave, and no new one asked for";
    EXPECT_TRUE(screens.MenuScreen->shown());
    EXPECT_FALSE(screens.GameScreen->shown());
    EXPECT_FALSE(table.Players[0]->shown()) << "the table is reset";
    EXPECT_EQ(loading.calls.last(), QStringLiteral("hide"));
    // Room 0 means that no seat is held, which is why the next loss and sign-in send nothing.
    EXPECT_EQ(lobby.seatedRoom(), 0);

    // Nothing left to come back to at the next loss.
    lobby.OnConnectionLost();
    signInAgain();
    EXPECT_TRUE(sender.sent.isEmpty());
}

TEST_F(Rejoin, OnlyAPlayerStillSeatedWhenTheConnectionWentDownRejoins)
{
    struct Case
    {
        const char *name;
        std::function<void()> before;
        bool rejoins;
    };
    // The way a seat was given up does not matter: the player's own click, the server's word and a
    // move to a similar table each end the claim to it.
    const Case cases[] = {
        { "seated", [] {}, true },
        { "left the room", [this] { lobby.ClickGotoLobby(); }, false },
        { "told it left", [this] { lobby.OnPlayerLeaveConnected(wire::PlayerLeaveResponseData { 2 }); },
            false },
        { "went to a similar table", [this] { lobby.ClickSimilarTable(); }, false },
        { "lost again while rejoining",
            [this] {
                // Leaves a rejoin under way with no reply received. The loop then loses the
                // connection a second time, and the seat must still count as held.
                lobby.OnConnectionLost();
                signInAgain();
            },
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one lobby, so each begins by taking the seat again after the one before
        // may have given it up.
        lobby.OnYouConnected(wire::YouResponseData { 2, 0, 3 });
        c.before();
        lobby.OnConnectionLost();
        sender.sent.clear();
        signInAgain();
        // Only the request's name is checked, so the room number plays no part in these cases.
        EXPECT_EQ(sentNames().contains(QStringLiteral("CheckSeatRoom")), c.rejoins);
        EXPECT_EQ(lobby.rejoining(), c.rejoins);
        // Finishes the rejoin, so that the next case does not start with one pending.
        if (c.rejoins)
            lobby.OnYouConnected(wire::YouResponseData { 2, 0, 3 });
    }
}

} // namespace
