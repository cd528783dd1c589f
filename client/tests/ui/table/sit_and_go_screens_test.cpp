/*
 * Checks the Sit & Go from the lobby's offer to the result panel, feeding server records in and
 * reading the drawn texts back. The lobby test goes through a guest sign-in and real presses, and
 * checks the requests that go out. The two table tests skip the sign-in, seat a full table and
 * call the table's handlers directly with records for the room the lobby holds. Handlers change
 * the controls at once, but the layout needs a settle before its items are read.
 */
#include "account/account_manager.h"
#include "lobby/lobby_manager.h"
#include "table/table_manager.h"
#include "ui_stage.h"

#include <QFileInfo>
#include <QQuickItem>

namespace {

// Id 42 is the account number the lobby request must carry.
constexpr const char *kSignedIn = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":50000000,"Level":3,"Xp":120,"Vip":"","Id":42,"Avatar":5,"Frame":3,"Password":"token-42",
    "Referral_code":"ADA42X"})";

// The two prizes share out five entries: 5 × 10M = 50M = 35M + 15M. Entry fee, stack, seats, hands
// per level and players each appear in the lobby's texts below.
constexpr const char *kOffer = R"({"Room":31,"EntryFee":10000000,"BuyIn":10000000,"Stack":1500,
    "Prizes":"35000000,15000000","Players":1,"Seats":5,"HandsPerLevel":5,"Status":"registering"})";

/// The text @p item draws, marked when the layout cuts it off.
QString drawn(QQuickItem *item)
{
    // A missing item gives an empty text, so the comparison fails with a readable message instead
    // of a crash.
    if (!item)
        return {};
    const QString text = item->property("text").toString();
    // The suffix makes a cut-off text differ from the expected one, so each comparison through
    // drawn() also checks that the text fits. An item without a truncated property reads as not
    // cut off.
    return item->property("truncated").toBool() ? text + QStringLiteral(" [cut off]") : text;
}

/// The whole layout on a controller with a fake connection: the lobby offers the server's
/// Sit & Go, and at its table the board, the places and the result follow the server's records.
class SitAndGoScreens : public UiStage
{
protected:
    TableManager &tableOf() { return table(); }
};

// Follows the offer in order: opening the lobby asks for it, the answer shows the button, and the
// press asks for a seat in the offered room.
TEST_F(SitAndGoScreens, TheLobbyOffersTheServersSitAndGoAndSeatsThePlayerByItsRoom)
{
    ASSERT_NO_FATAL_FAILURE(openMenu(kSignedIn));
    tap(QStringLiteral("playTile"));
    ASSERT_TRUE(manager->lobby()->lobbiesPanel->shown());
    // The id has to travel as a JSON string: toString() gives an empty text for a number.
    EXPECT_EQ(lastSent("SitAndGoLobby").value(QStringLiteral("ID")).toString(), QStringLiteral("42"));
    // item() is used because visibleItem() would itself fail the test for a hidden button.
    EXPECT_EQ(item(QStringLiteral("sitAndGoButton"))->isVisible(), false)
        << "nothing offered before the server answers";

    receive("SitAndGoLobby", QString::fromUtf8(kOffer));
    QQuickItem *button = visibleItem(QStringLiteral("sitAndGoButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("control").value<Button *>()->label()->text(), QStringLiteral("Sit & Go 10M"));
    // The line is built from the offer: Stack 1500, HandsPerLevel 5, the two prizes shortened to
    // 35M and 15M, and Players 1 of Seats 5.
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoInfo"))),
        QStringLiteral(
            "5 seats · 1,500 chips each · blinds up every 5 hands · 1st 35M, 2nd 15M · 1 of 5 seated"));
    shoot(QStringLiteral("lobby_sit_and_go"));

    tapItem(button);
    EXPECT_FALSE(manager->lobby()->lobbiesPanel->shown());
    // Room 31 comes from the offer, and so does the 10M that the lobby keeps as its starting bet.
    EXPECT_EQ(lastSent("CheckSeatRoom").value(QStringLiteral("Room")).toString(), QStringLiteral("31"));
    EXPECT_EQ(manager->lobby()->startingValues().startBet, 10'000'000);
    EXPECT_EQ(qml.warnings(), QStringList());
}

// Takes one table through its states in order: cash table, registering, running, another player
// out, the local player out, reset. Each block builds on the records before it.
TEST_F(SitAndGoScreens, TheTableShowsTheLevelTheNextIncreaseThePlacesAndTheResult)
{
    ASSERT_NO_FATAL_FAILURE(loadLayout());
    manager->account()->SetChips(40'000'000);
    skipStartUp();
    postBlindsAtAFullTable();
    qml.settle();
    EXPECT_FALSE(item(QStringLiteral("sitAndGoBoard"))->isVisible()) << "a cash table shows no board";

    // The room is read from the lobby and put into each state record, so the records name the
    // table the player is at.
    const qint32 room = manager->lobby()->startingValues().room;
    // Registering: the board says who is seated and when bots fill the table.
    tableOf().OnSitAndGoConnected(wire::ConvertResponse<wire::SitAndGo>(QStringLiteral(
        R"({"Room":%1,"Status":"registering","Level":1,"SmallBlind":10,"BigBlind":20,"Players":2,
        "Seats":5,"StartsIn":12,"Prizes":"35000000,15000000"})")
                                                                            .arg(room)));
    qml.settle();
    // Players 2 of Seats 5, and StartsIn 12 as the seconds until bots join.
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoNextLevel"))), QStringLiteral("2/5 · bots in 12 s"));

    const QString state
        = QStringLiteral(R"({"Room":%1,"Status":"running","BuyIn":10000000,"Stack":1500,"Level":2,
        "SmallBlind":15,"BigBlind":30,"NextSmallBlind":25,"NextBigBlind":50,"HandsToNext":3,"HandsPerLevel":5,
        "Prizes":"35000000,15000000","Players":4,"Seats":5,"StartsIn":0})")
              .arg(room);
    tableOf().OnSitAndGoConnected(wire::ConvertResponse<wire::SitAndGo>(state));
    // Place 5 of five seats fits the 4 players left in the state record. The Id is not the local
    // account's, which matters for the result panel further down.
    tableOf().OnSitAndGoPlaceConnected(record<wire::SitAndGoPlace>(
        R"({"Seat":0,"Id":1000000001,"Name":"Bot Boole","Place":5,"Prize":0,"Shared":1})"));
    qml.settle();
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoLevel"))), QStringLiteral("Level 2 · 15/30"));
    // The next blinds, 25/50, and HandsToNext 3; the level line above it has the current 15/30.
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoNextLevel"))), QStringLiteral("25/50 in 3 hands"));
    // A press on the board opens the sheet with the rest: the prizes in full, who is left, the places.
    tap(QStringLiteral("sitAndGoBoard"));
    // The whole list is compared, so an extra, missing or moved line fails too. The sheet writes
    // prizes with every digit.
    EXPECT_EQ(textsOf("sitAndGoInfoLine"),
        QStringList({ QStringLiteral("Level 2 · 15/30"), QStringLiteral("25/50 in 3 hands"),
            QStringLiteral("Prizes 1st $35,000,000, 2nd $15,000,000"),
            QStringLiteral("4 left · Out: Bot Boole (5th)") }));
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoInfoPlaces"))), QStringLiteral("5th Bot Boole"));
    shoot(QStringLiteral("sit_and_go_info"));
    tap(QStringLiteral("sitAndGoInfoCloseButton"));
    EXPECT_FALSE(item(QStringLiteral("sitAndGoInfoSheet"))->isVisible());

    EXPECT_FALSE(item(QStringLiteral("sitAndGoResult"))->isVisible())
        << "another player's place opens no result";

    // Tournament chips never become the balance: a share at this table leaves it as it was.
    tableOf().OnChipsShareConnected(record<wire::ChipsShare>(R"({"Seat":2,"WinValue":900,"Chips":2400})"));
    EXPECT_EQ(manager->account()->profile().myPlayerData().Chips, 40'000'000);

    // The local player (account 42 in the signed-in profile of this stage) finishes second.
    const qint64 me = manager->account()->profile().myPlayerData().ID;
    // The result panel opens because the Id is the local account's; the same kind of record for
    // Bot Boole left it closed.
    tableOf().OnSitAndGoPlaceConnected(wire::ConvertResponse<wire::SitAndGoPlace>(
        QStringLiteral(R"({"Seat":2,"Id":%1,"Name":"Guest 4821","Place":2,"Prize":15000000,"Shared":1})")
            .arg(me)));
    qml.settle();
    ASSERT_NE(visibleItem(QStringLiteral("sitAndGoResult")), nullptr);
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoResultTitle"))), QStringLiteral("You finished 2nd"));
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoResultBody"))), QStringLiteral("Prize: $15,000,000"));
    // The better place stands first although its record came last. An amount follows only a place
    // with a prize, so the 5th has none.
    EXPECT_EQ(drawn(visibleItem(QStringLiteral("sitAndGoPlaces"))),
        QStringLiteral("2nd Guest 4821 · 15M\n5th Bot Boole"));
    shoot(QStringLiteral("sit_and_go_result"));

    // Keep watching closes the panel, the board stays; leaving the table clears it all.
    tap(QStringLiteral("sitAndGoWatchButton"));
    EXPECT_FALSE(item(QStringLiteral("sitAndGoResult"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("sitAndGoBoard"))->isVisible());
    // Reset() has to clear the tournament's state as well, or the board would stay up at the next
    // table.
    tableOf().Reset();
    qml.settle();
    EXPECT_FALSE(item(QStringLiteral("sitAndGoBoard"))->isVisible());
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(SitAndGoScreens, ASharedPlaceAndTheWinnerReadAsSuch)
{
    // A table of the texts the result panel gives, by place, prize and how many share it.
    struct Case
    {
        qint32 place;
        // The amount as the record gives it; 0 selects the text for no prize.
        qint64 prize;
        // How many players hold the place; 1 means it is not shared, and the title then says
        // nothing about it.
        qint32 shared;
        const char *title;
        const char *body;
    };
    // The second case is the 15M second prize split between two: 7.5M each.
    const Case cases[] = {
        { 1, 35'000'000, 1, "You won the Sit & Go!", "Prize: $35,000,000" },
        { 2, 7'500'000, 2, "You finished 2nd (shared by 2)", "Prize: $7,500,000" },
        { 4, 0, 1, "You finished 4th", "No prize this time." },
    };
    ASSERT_NO_FATAL_FAILURE(loadLayout());
    skipStartUp();
    postBlindsAtAFullTable();
    const qint32 room = manager->lobby()->startingValues().room;
    const qint64 me = manager->account()->profile().myPlayerData().ID;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // All cases report the same account, so the places of the previous case are cleared first.
        tableOf().sitAndGo->clear();
        tableOf().OnSitAndGoConnected(wire::ConvertResponse<wire::SitAndGo>(
            QStringLiteral(R"({"Room":%1,"Status":"running","Prizes":"35000000,15000000","Seats":5})")
                .arg(room)));
        tableOf().OnSitAndGoPlaceConnected(wire::ConvertResponse<wire::SitAndGoPlace>(
            QStringLiteral(R"({"Seat":2,"Id":%1,"Name":"Me","Place":%2,"Prize":%3,"Shared":%4})")
                .arg(me)
                .arg(c.place)
                .arg(c.prize)
                .arg(c.shared)));
        qml.settle();
        // These are the controls' texts, not the drawn items, so clipping is not checked here.
        EXPECT_EQ(tableOf().sitAndGo->ResultTitle->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(tableOf().sitAndGo->ResultBody->text(), QString::fromUtf8(c.body));
    }
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
