/*
 * Tests how a player chooses a buy-in, enters a room and leaves it. A tile or a row of the buy-in
 * list sets the filter value and sends a request; the room reply is compared with that filter and
 * with the player's chips, and entering fills the starting values and sends "CheckSeatRoom". The
 * two ways out look at the table's state to decide whether to ask first. Requests go to a
 * recording sender, so replies are fed in by hand, and the player starts with 100,000,000 chips.
 */
#include "lobby_fixture.h"
#include "ui/dialogue_controller.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new object for each test, so chips, filter and recorded requests never carry
// over from one test to the next.
class Lobby : public ::testing::Test, protected LobbyFixture
{
};

TEST_F(Lobby, CategoryTilesAskForTheirBuyInAndRecommendedCountsOnlyOnTheMenu)
{
    struct Case
    {
        const char *name;
        // The expected amount on each panel, with -1 for no amount. The type is 64 bits wide
        // because 4B and above do not fit in 32.
        qint64 menu, lobby;
    };
    const Case cases[] = {
        { "10M", 10'000'000, 10'000'000 },
        { "100M", 100'000'000, 100'000'000 },
        { "1B", 1'000'000'000, 1'000'000'000 },
        { "4B", 4'000'000'000, 4'000'000'000 },
        { "20B", 20'000'000'000, 20'000'000'000 },
        { "100B", 100'000'000'000, 100'000'000'000 },
        { "RecommedPanel", 10'000'000, -1 },
        { "Unknown", -1, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LobbyManager::categoryBuyIn(QLatin1String(c.name), true).value_or(-1), c.menu);
        EXPECT_EQ(LobbyManager::categoryBuyIn(QLatin1String(c.name), false).value_or(-1), c.lobby);
    }

    // Finds the tile by its object name, so the order of the tiles does not matter.
    Button *recommended = nullptr;
    for (Button *tile : lobby.menuPlayTiles)
        if (tile->objectName() == QLatin1String("RecommedPanel"))
            recommended = tile;
    ASSERT_NE(recommended, nullptr);
    recommended->press();
    // The filter is kept as a number, while the request carries it as a string.
    EXPECT_EQ(lobby.lobbyFilterValue, 10'000'000);
    EXPECT_EQ(sender.sent.last().text,
        QStringLiteral(R"({"One":"yes","FValue":"10000000","Room":null,"StartBet":null})"));
    EXPECT_EQ(loading.calls, QStringList { "show" });

    lobby.lobbyFilterValue = 1'000'000'000;
    // The lobby panel still sends its request, but with "One" as "no" and no value, and the
    // earlier filter stays as it was.
    lobby.ClickNormalTables(QStringLiteral("RecommedPanel"));
    EXPECT_EQ(lobby.lobbyFilterValue, 1'000'000'000) << "ignored on the lobby panel";
    EXPECT_EQ(
        sender.sent.last().text, QStringLiteral(R"({"One":"no","FValue":null,"Room":null,"StartBet":null})"));
}

// The blinds are 3% and 6% of the buy-in: 10M gives 300Th / 600Th and 20B gives 600M / 1.2B. A row
// offers to start when the chips are at least the buy-in, so with 100,000,000 chips the 100M row
// is the last one to do so.
TEST_F(Lobby, TheBuyInListShowsSixRowsWithStakesAndExactlyTheBuyInStarts)
{
    // Showing the panel is what builds the rows and fixes their captions.
    lobby.buyInPanel->setShown(true);
    RowList &rows = *lobby.buyInPanel->buyInItems;
    ASSERT_EQ(rows.count(), 6);
    struct Row
    {
        const char *buyIn, *stakes, *caption;
    };
    const Row expected[] = {
        { "10M", "300Th / 600Th", "START GAME" },
        { "100M", "3M / 6M", "START GAME" }, // exactly the player's chips
        { "1B", "30M / 60M", "BUY CHIPS" },
        { "4B", "120M / 240M", "BUY CHIPS" },
        { "20B", "600M / 1.2B", "BUY CHIPS" },
        { "100B", "3B / 6B", "BUY CHIPS" },
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto *row = rows.at<BuyInItem>(i);
        EXPECT_EQ(row->BuyInText->text(), QLatin1String(expected[i].buyIn));
        EXPECT_EQ(row->StackText->text(), QLatin1String(expected[i].stakes));
        EXPECT_EQ(row->ButtonText->text(), QLatin1String(expected[i].caption));
    }

    // Chips that change while the panel is open relabel nothing.
    profile.SetChips(1);
    EXPECT_EQ(rows.at<BuyInItem>(1)->ButtonText->text(), QStringLiteral("START GAME"));
    // The row still starts a game although the player now has a single chip, so what it does
    // follows the state it was built with.
    rows.at<BuyInItem>(1)->BuyInButton->press();
    EXPECT_FALSE(lobby.buyInPanel->shown());
    EXPECT_EQ(lobby.lobbyFilterValue, 100'000'000);
    EXPECT_EQ(sender.sent.last().text,
        QStringLiteral(R"({"One":"yes","FValue":"100000000","Room":null,"StartBet":null})"));

    lobby.buyInPanel->setShown(true);
    EXPECT_EQ(rows.at<BuyInItem>(0)->ButtonText->text(), QStringLiteral("BUY CHIPS"))
        << "rebuilt when shown again";
    sender.sent.clear();
    // A row that says BUY CHIPS closes the panel and sends no request.
    rows.at<BuyInItem>(0)->BuyInButton->press();
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_FALSE(lobby.buyInPanel->shown());
}

TEST_F(Lobby, ARoomReplyForTheChosenBuyInEntersItAndAnyOtherEntersNothing)
{
    lobby.lobbyFilterValue = 100'000'000;
    // Right status with the wrong buy-in, then the right buy-in with a "no". Either one alone is
    // enough to stay out, but both replies take the overlay down.
    lobby.OnGetDocumentsConnected2(room("yes", 10'000'000, 5));
    lobby.OnGetDocumentsConnected2(room("no", 100'000'000, 5));
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_EQ(lobby.startingValues().room, 0);
    EXPECT_EQ(loading.calls, (QStringList { "hide", "hide" }));

    lobby.OnGetDocumentsConnected2(room("yes", 100'000'000, 5));
    EXPECT_EQ(lobby.startingValues().room, 5);
    EXPECT_EQ(lobby.startingValues().startBet, 100'000'000);
    EXPECT_TRUE(screens.GameScreen->shown());
    EXPECT_FALSE(screens.MenuScreen->shown());
    EXPECT_EQ(lobby.nameTxt2->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(lobby.TableImage->source().startsWith(u't'));
    EXPECT_EQ(sender.sent,
        (QList<FakeRequestSender::Request> { { "CheckSeatRoom", R"({"Room":"5","Rejoin":null})" } }));
}

// With 100,000,000 chips the second reply handler stops at a buy-in of 1,000,000,000 and explains
// why. The third handler makes no such check and lets the same player into a room of
// 20,000,000,000.
TEST_F(Lobby, AShortPlayerGetsTheNoChipsPanelButTheThirdReplyEntersAnyway)
{
    lobby.lobbyFilterValue = 1'000'000'000;
    lobby.OnGetDocumentsConnected2(room("yes", 1'000'000'000, 9));
    EXPECT_TRUE(lobby.noChipsPanel->shown());
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_EQ(lobby.noChipsTxt->text(),
        QStringLiteral(
            "This table's buy-in is $1,000,000,000 and you have $100,000,000. Buy chips to sit down."));
    // Its button leads on to the shop; its close button only closes it.
    Node shop;
    shop.setShown(false);
    lobby.buyInPanel->ShopPanel = &shop;
    lobby.noChipsShopBtn->press();
    EXPECT_FALSE(lobby.noChipsPanel->shown());
    EXPECT_TRUE(shop.shown());
    shop.setShown(false);
    // The same reply opens the panel again, this time to try the close button.
    lobby.OnGetDocumentsConnected2(room("yes", 1'000'000'000, 9));
    lobby.noChipsCloseBtn->press();
    EXPECT_FALSE(lobby.noChipsPanel->shown());
    EXPECT_FALSE(shop.shown());
    lobby.buyInPanel->ShopPanel = nullptr;

    lobby.lobbiesPanel->setShown(true);
    lobby.OnGetDocumentsConnected3(room("yes", 20'000'000'000, 11));
    EXPECT_EQ(lobby.startingValues().room, 11);
    EXPECT_EQ(lobby.startingValues().startBet, 20'000'000'000);
    EXPECT_FALSE(lobby.lobbiesPanel->shown());
    EXPECT_EQ(sentNames(), QStringList { "CheckSeatRoom" });
}

TEST_F(Lobby, TheSimilarTableLeavesResetsAndAsksForALikeRoom)
{
    // The third handler is the short way into a room here, as it needs no filter set beforehand.
    lobby.OnGetDocumentsConnected3(room("yes", 10'000'000, 3));
    table.SetYou(0, 0);
    join(0);
    sender.sent.clear();
    lobby.similarTableBtn->press();
    // Leaving comes first, then the search. The search still names room 3 and its start bet, so
    // those values must outlast the table's reset.
    EXPECT_EQ(sender.sent,
        (QList<FakeRequestSender::Request> { { "PlayerLeave", R"({"Room":"","Id":"42"})" },
            { "GetDocuments", R"({"One":"similar","FValue":null,"Room":"3","StartBet":"10000000"})" } }));
    EXPECT_FALSE(table.Players[0]->shown());
    EXPECT_EQ(loading.calls.last(), QStringLiteral("show"));
}

// While the player holds cards in a running hand, both ways out ask first and say what
// leaving costs; otherwise they act at once.
TEST_F(Lobby, LeavingMidHandAsksFirstAndOtherwiseActsAtOnce)
{
    lobby.OnGetDocumentsConnected3(room("yes", 10'000'000, 3));
    table.SetYou(0, 0);
    join(0);
    join(1);
    // Posting the blinds starts a hand, which gives the player cards to lose by leaving.
    postBlinds(1, 0, 1, 200'000);
    // Looked up anew on each use, because the dialogue may not exist until the first question has
    // been asked.
    const auto dialog = [&] { return qobject_cast<DialogueController *>(ui.dialogueObject()); };

    for (Button *way : { lobby.leaveRoomBtn, lobby.similarTableBtn }) {
        SCOPED_TRACE(way->objectName().toStdString());
        sender.sent.clear();
        way->press();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_TRUE(dialog()->shown());
        EXPECT_TRUE(dialog()->shortTitleText()->text().contains(QStringLiteral("lost")))
            << "it says what it costs";
        EXPECT_TRUE(sender.sent.isEmpty()) << "nothing happens before the answer";
        // Cancelling also readies the second pass: the seat is kept, so the other button meets the
        // same hand.
        dialog()->cancelButton()->press();
        EXPECT_TRUE(sender.sent.isEmpty()) << "staying keeps the seat";
        EXPECT_TRUE(table.Players[0]->shown());
    }

    lobby.leaveRoomBtn->press();
    dialog()->confirmButton()->press();
    EXPECT_EQ(sentNames(), QStringList { "PlayerLeave" }) << "leaving when confirmed";

    sender.sent.clear();
    // Seat 0 is the player's own. Once it has folded there is nothing left in the hand to lose, so
    // no question comes up.
    feed(&TableManager::OnFOLDConnected, R"({"Seat":0})");
    lobby.leaveRoomBtn->press();
    EXPECT_EQ(sentNames(), QStringList { "PlayerLeave" }) << "folded: at once";
    EXPECT_FALSE(dialog()->shown());
}

// At a running Sit & Go the seat stays in after leaving, blinded away: both ways out ask
// first, between hands too, and say so instead of speaking of chips lost.
TEST_F(Lobby, LeavingARunningSitAndGoSaysTheSeatIsBlindedAway)
{
    lobby.OnGetDocumentsConnected3(room("yes", 10'000'000, 3));
    table.SetYou(0, 0);
    join(0);
    join(1);
    const auto dialog = [&] { return qobject_cast<DialogueController *>(ui.dialogueObject()); };
    // Feeds one tournament state for the room just entered. The first arg() fills %1, the status,
    // and the second fills %2, the room, although %2 stands earlier in the text. The byte array
    // behind constData() lives until the whole call has ended, so the pointer stays valid for
    // feed().
    const auto state = [&](const char *status) {
        feed(&TableManager::OnSitAndGoConnected,
            QStringLiteral(R"({"Room":%2,"Status":"%1","BuyIn":10000000,"Stack":1500,"Level":1,)"
                           R"("SmallBlind":10,"BigBlind":20,"NextSmallBlind":15,"NextBigBlind":30,)"
                           R"("HandsToNext":5,"HandsPerLevel":5,"Prizes":"35000000,15000000",)"
                           R"("Players":5,"Seats":5,"StartsIn":0})")
                .arg(QLatin1String(status))
                .arg(startingValues.room)
                .toUtf8()
                .constData());
    };

    state("running");
    // No blinds are posted in this test, so the questions below come from the tournament and not
    // from a running hand.
    ASSERT_TRUE(table.sitAndGo->active());
    for (Button *way : { lobby.leaveRoomBtn, lobby.similarTableBtn }) {
        SCOPED_TRACE(way->objectName().toStdString());
        sender.sent.clear();
        way->press();
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(dialog()->shown()) << "asked between hands too";
        EXPECT_TRUE(dialog()->shortTitleText()->text().contains(QStringLiteral("blinds posted")));
        EXPECT_FALSE(dialog()->shortTitleText()->text().contains(QStringLiteral("lost")));
        EXPECT_TRUE(sender.sent.isEmpty());
        dialog()->cancelButton()->press();
    }

    // The same seat and room with the new status alone: a finished tournament no longer holds the
    // seat.
    state("finished");
    sender.sent.clear();
    lobby.leaveRoomBtn->press();
    EXPECT_EQ(sentNames(), QStringList { "PlayerLeave" }) << "a finished tournament lets go at once";
}

} // namespace
