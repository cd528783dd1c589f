/*
 * Walks the friends panel, the chat, the chip transfer and the table's players list through whole
 * sessions, with the test standing in for the server. Each step taps or types on drawn items,
 * compares the JSON the client sent, then feeds replies through receive(), one message per row.
 * Steps build on each other within a test: the tab, the rows and the open panel left by one step
 * are what the next one starts from. Each test ends by requiring that QML logged no warning along
 * the way.
 */
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "social/social_manager.h"
#include "ui_stage.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

namespace {

// Id 42 is a number here, but the requests checked below carry it as the string "42".
// Referral_code is the text that the Referral tab has to show.
constexpr const char *kSignedIn = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":250000,"Level":3,"Xp":120,"Vip":"","Id":42,"Avatar":5,"Frame":3,"Password":"token-42",
    "Referral_code":"ADA42X"})";

/// The whole client's layout (Main.qml) on the controller with a fake connection: the
/// social panels filled by the server's events and driven by presses on the drawn items.
class SocialScreens : public UiStage
{
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(openMenu(kSignedIn));
    }

    // Taps the field first so that it has the focus when the keys arrive at the window. Keys are
    // sent as single Latin-1 characters, and a character outside that range turns into 0, so keep
    // the text plain ASCII.
    void type(const char *field, const QString &text)
    {
        tapFirst(field);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        qml.settle();
    }

    // Gives an empty string both when no such item is visible and when its text is empty, so an
    // isEmpty() check on the result also passes for a hidden item. With several matches the first
    // one counts.
    [[nodiscard]] QString textOf(const char *name) const
    {
        const QList<QQuickItem *> found = visibleItems(name);
        return found.isEmpty() ? QString() : found.first()->property("text").toString();
    }

    // The tab's name is appended to a fixed prefix: "MESSAGE" taps "friendsTab_MESSAGE". The
    // joined bytes live until the call returns, which is long enough for the pointer passed.
    void selectTab(const char *tab) { tapFirst((QByteArrayLiteral("friendsTab_") + tab).constData()); }

    [[nodiscard]] FriendsPanel &friends() const { return *manager->social()->friendsPanel; }
};

/// A friends or conversations entry.
QString friendRecord(int id, const char *name, int avatar)
{
    // The name goes into the JSON unescaped and before the other arguments, so it must hold no
    // quote, backslash or % marker. The id fills both %2 places: (7, "Grace Hopper", 2) gives Id
    // 7, IdValue 7 and Avatar 2.
    return QStringLiteral(R"({"Status":"yes","Name":"%1","Id":%2,"Avatar":%3,"IdValue":%2})")
        .arg(QString::fromUtf8(name))
        .arg(id)
        .arg(avatar);
}

TEST_F(SocialScreens, EveryTabOfTheFriendsPanelShowsItsRowsAndTheirButtonsWork)
{
    tapFirst("friendsTile");
    ASSERT_TRUE(friends().shown()) << "the menu's Friends tile opens the panel";
    EXPECT_EQ(lastSent("FriendsPanel").value(QStringLiteral("Id")).toString(), QStringLiteral("42"));
    EXPECT_FALSE(textOf("emptyNote").isEmpty()) << "an empty list says so";
    receive("FriendsPanel", friendRecord(7, "Grace Hopper", 2));
    receive("FriendsPanel", friendRecord(8, "Maximilian Alexander von Humboldt-Strasse", 9));
    receive("FriendsPanel", friendRecord(9, "Alan", 14));
    EXPECT_FALSE(manager->loadingScreenManager()->shown());
    // The list comparison includes order: rows stand as they arrived, since sorting by name would
    // put Alan first.
    EXPECT_EQ(textsOf("rowName"),
        (QStringList { QStringLiteral("Grace Hopper"),
            QStringLiteral("Maximilian Alexander von Humboldt-Strasse"), QStringLiteral("Alan") }));
    EXPECT_TRUE(textOf("emptyNote").isEmpty());
    shoot(QStringLiteral("social_friends"));

    selectTab("InvitationsBtn");
    EXPECT_EQ(friends().friendsTitleTxt->text(), QStringLiteral("INVITATIONS"));
    EXPECT_EQ(link->sentNamed(QStringLiteral("InvitationPanel")).size(), 1);
    receive("InvitationPanel",
        QStringLiteral(
            R"({"Status":"yes","Name":"Linus","Id":11,"ToValue":42,"FromValue":11,"IdValue":501,"Avatar":4})"));
    receive("InvitationPanel",
        QStringLiteral(
            R"({"Status":"yes","Name":"Margaret","Id":12,"ToValue":42,"FromValue":12,"IdValue":502,"Avatar":6})"));
    EXPECT_EQ(textsOf("rowName"), (QStringList { QStringLiteral("Linus"), QStringLiteral("Margaret") }))
        << "the friends rows went with the tab switch";
    shoot(QStringLiteral("social_invitations"));
    // value(1) gives null instead of reading out of range if the second row is not there.
    tapItem(visibleItems("invitationAccept").value(1));
    // The Id sent is the invitation's IdValue, 502, while the sender's own Id, 12, goes out as
    // From. Comparing whole objects also rules out extra keys.
    EXPECT_EQ(
        lastSent("AcceptInvitation"), QJsonObject({ { "Id", "502" }, { "To", "42" }, { "From", "12" } }))
        << "the second row's button accepts the second invitation";
    // No reply is fed after the tap, so the client drops the accepted row by itself.
    EXPECT_EQ(textsOf("rowName"), QStringList { QStringLiteral("Linus") });

    selectTab("Referral");
    EXPECT_EQ(textOf("referralCode"), QStringLiteral("ADA42X"));
    type("redeemField", QStringLiteral("GIFT2024"));
    tapFirst("redeemButton");
    EXPECT_EQ(lastSent("Redeem").value(QStringLiteral("Redeem")).toString(), QStringLiteral("GIFT2024"));
    receive("Redeem", QStringLiteral(R"({"Status":"already"})"));
    ASSERT_EQ(visibleItems("redeemStatus").size(), 1);
    shoot(QStringLiteral("social_referral"));
    stepFor(1.5);
    qml.settle();
    EXPECT_TRUE(visibleItems("redeemStatus").isEmpty()) << "the redeem result shows for a moment";
    tapFirst("shareReferralCode");
    EXPECT_TRUE(friends().shown());

    selectTab("MESSAGE");
    EXPECT_EQ(friends().friendsTitleTxt->text(), QStringLiteral("MESSAGES"));
    receive("MessagesPanel", friendRecord(7, "Grace Hopper", 2));
    receive("MessagesPanel", friendRecord(11, "Linus", 4));
    EXPECT_EQ(visibleItems("conversationChat").size(), 2);
    shoot(QStringLiteral("social_messages"));

    selectTab("TRANSFERS");
    receive("GetTransfer",
        QStringLiteral(
            R"({"Status":"yes","Amount":"5000","Name":"Ada Lovelace","Name2":"Grace Hopper","Id":1,"Avatar":5,"AvatarStr2":2})"));
    receive("GetTransfer",
        QStringLiteral(
            R"({"Status":"yes","Amount":"1250000","Name":"Linus","Name2":"Ada Lovelace","Id":2,"Avatar":4,"AvatarStr2":5})"));
    // The amounts appear exactly as the server's strings, without digit grouping.
    EXPECT_EQ(textsOf("transferAmount"), (QStringList { QStringLiteral("5000"), QStringLiteral("1250000") }));
    shoot(QStringLiteral("social_transfers"));

    tapFirst("friendsClose");
    EXPECT_FALSE(friends().shown());
    tapFirst("messagesButton");
    EXPECT_TRUE(friends().shown()) << "the menu's messages button opens the conversations";
    // The panel was closed on the transfers tab, so this title shows that the button picks its own
    // tab and does not just reopen the last one.
    EXPECT_EQ(friends().friendsTitleTxt->text(), QStringLiteral("MESSAGES"));
    // Checked last because the harness gathers warnings from its construction on, which covers
    // every step above.
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(SocialScreens, AFriendRowOpensTheChatAndBothStepsOfTheChipTransfer)
{
    tapFirst("friendsTile");
    receive("FriendsPanel", friendRecord(7, "Grace Hopper", 2));
    receive("FriendsPanel", friendRecord(9, "Alan", 14));

    tapItem(visibleItems("friendChat").value(1));
    ASSERT_TRUE(manager->social()->chatFriendsPanel->shown());
    // The second row is Alan, so the request pairs the player's own id, 42, with his, 9.
    EXPECT_EQ(lastSent("GetMessage"), QJsonObject({ { "IdValue", "42" }, { "IdValue2", "9" } }));
    receive("GetMessage", QStringLiteral(R"({"Side":"left","Message":"Fancy a game tonight?"})"));
    receive(
        "GetMessage", QStringLiteral(R"({"Side":"right","Message":"Sure! I will bring my lucky chips."})"));
    // The two raw strings join into one JSON text, and the space before the first one's end keeps
    // "out: this" apart.
    receive("GetMessage",
        QStringLiteral(
            R"({"Side":"left","Message":"Great. I have been practising my bluffs all week, so watch out: )"
            R"(this time the river is mine and nobody is going to read my face."})"));
    EXPECT_EQ(textsOf("chatLineRight"), QStringList { QStringLiteral("Sure! I will bring my lucky chips.") });
    EXPECT_EQ(textsOf("chatLineLeft").size(), 2);
    shoot(QStringLiteral("social_chat"));
    type("chatField", QStringLiteral("See you"));
    tapFirst("chatSend");
    EXPECT_EQ(
        lastSent("WriteMessage").value(QStringLiteral("Message")).toString(), QStringLiteral("See you"));
    // Sending empties the list, and the client does not add the new line itself; with no reply fed
    // here, none is left.
    EXPECT_TRUE(textsOf("chatLineLeft").isEmpty()) << "the lines come back from the server";
    type("chatField", QStringLiteral("Bye"));
    QTest::keyClick(window, Qt::Key_Return);
    // Getting "Bye" and not "See youBye" also shows that the first send cleared the field.
    EXPECT_EQ(lastSent("WriteMessage").value(QStringLiteral("Message")).toString(), QStringLiteral("Bye"))
        << "Enter sends as the button does";
    tapFirst("chatBack");
    EXPECT_FALSE(manager->social()->chatFriendsPanel->shown());
    EXPECT_TRUE(friends().shown());

    SendChipPanel &transfer = *manager->social()->sendChipPanel;
    tapItem(visibleItems("friendSendChips").value(0));
    ASSERT_TRUE(transfer.shown());
    EXPECT_EQ(textOf("sendChipsCaption"), QStringLiteral("Send Chips to Grace Hopper"));
    type("sendChipsField", QStringLiteral("5000"));
    shoot(QStringLiteral("social_send_chips_step1"));
    tapFirst("sendChipsSubmit");
    ASSERT_TRUE(transfer.secondSubmitBtnObj->shown());
    EXPECT_TRUE(visibleItems("sendChipsSubmit").isEmpty());
    EXPECT_TRUE(visibleItems("sendChipsField").isEmpty()) << "the question names the amount";
    shoot(QStringLiteral("social_send_chips_step2"));
    tapFirst("sendChipsConfirm");
    EXPECT_EQ(lastSent("TransferChips").value(QStringLiteral("Amount")).toString(), QStringLiteral("5000"));
    EXPECT_EQ(lastSent("TransferChips").value(QStringLiteral("To")).toString(), QStringLiteral("7"));
    // An empty object is enough: the arrival of the message closes the transfer and moves the
    // friends panel to its transfers tab.
    receive("TransferChips", QStringLiteral("{}"));
    EXPECT_FALSE(transfer.shown());
    EXPECT_EQ(friends().friendsTitleTxt->text(), QStringLiteral("TRANSFERS"));

    // Cancel closes from step one; back closes from step two.
    selectTab("FriendsBtn");
    // Switching tabs drops the old rows, so the list has to be filled again before a row's button
    // can be tapped.
    receive("FriendsPanel", friendRecord(7, "Grace Hopper", 2));
    tapFirst("friendSendChips");
    tapFirst("sendChipsCancel");
    EXPECT_FALSE(transfer.shown());
    tapFirst("friendSendChips");
    tapFirst("sendChipsSubmit");
    ASSERT_TRUE(transfer.secondSubmitBtnObj->shown());
    tapFirst("sendChipsBack");
    EXPECT_FALSE(transfer.shown());
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(SocialScreens, ThePlayersListSlidesInAtTheTableAndARowOpensThatPlayersProfile)
{
    manager->LoadGameScene();
    qml.settle();
    PlayerDetailPanel &details = *manager->social()->playerDetailPanel;
    tapFirst("playerDetailsButton");
    ASSERT_TRUE(details.animator()->flag(QStringLiteral("pDetails")));
    EXPECT_EQ(link->sentNamed(QStringLiteral("PlayerDetails")).size(), 1);
    // The seats 0, 2 and 3 leave a gap, so from the second row on a seat differs from its row's
    // index.
    const char *players[] = {
        R"({"Status":"yes","Name":"Ada Lovelace","Id":42,"Chips":250000,"Bot":0,"Avatar":5,"Seat":0})",
        R"({"Status":"yes","Name":"Bella","Id":7,"Chips":1250000000,"Bot":1,"Avatar":3,"Frame":2,"Seat":2})",
        R"({"Status":"yes","Name":"Countess of the Long Names","Id":8,"Chips":990,"Bot":1,"Avatar":8,"Seat":3})",
    };
    for (const char *player : players)
        receive("PlayerDetails", QString::fromUtf8(player));
    QQuickItem *sheet = visibleItems("playerDetailsSheet").value(0);
    ASSERT_NE(sheet, nullptr);
    // The slide is waited for in real time, up to 3000 ms, and not by stepping the loop. The
    // sheet's x grows as it comes in, and half a pixel of slack accepts 15.5 for 16.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return sheet->mapToScene({ 0, 0 }).x() >= 16 - 0.5; // in from the left
        },
        3000));
    qml.settle();
    EXPECT_EQ(visibleItems("playerDetailsRow").size(), 3);
    shoot(QStringLiteral("social_player_details"));

    tapItem(visibleItems("playerDetailsRow").value(1));
    // The row at index 1 sends seat 2, so the request is built from the player's record and not
    // from the row's position.
    EXPECT_EQ(lastSent("PlayerDetailsSingle").value(QStringLiteral("Seat")).toString(), QStringLiteral("2"));
    receive("PlayerDetailsSingle", QString::fromUtf8(players[1]));
    // The answer "no" means not yet a friend, and the add-friend button tapped below relies on it.
    receive("CheckFriends", QStringLiteral(R"({"Status":"no"})"));
    ASSERT_TRUE(manager->social()->playerProfilePanel->shown());
    EXPECT_EQ(textOf("playerProfileName"), QStringLiteral("Bella"));
    EXPECT_EQ(visibleItems("playerProfileBotBadge").size(), 1);
    EXPECT_FALSE(textOf("playerProfileChips").isEmpty());
    shoot(QStringLiteral("social_player_profile"));
    tapFirst("playerProfileAddFriend");
    EXPECT_EQ(lastSent("AddFriend").value(QStringLiteral("FriendId")).toString(), QStringLiteral("7"));
    // The button gives way to the note as soon as the request is sent; no reply is fed in between.
    EXPECT_TRUE(visibleItems("playerProfileAddFriend").isEmpty());
    EXPECT_EQ(textOf("playerProfileInvitationSent"), QStringLiteral("Friend request sent"));
    shoot(QStringLiteral("social_player_profile_sent"));
    tapFirst("playerProfileClose");
    EXPECT_FALSE(manager->social()->playerProfilePanel->shown());

    tapFirst("playerDetailsClose");
    EXPECT_FALSE(details.animator()->flag(QStringLiteral("pDetails")));
    // Closing also empties the list, beyond clearing the flag that slides the sheet.
    EXPECT_EQ(details.playerDetailsObjects->count(), 0);
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
