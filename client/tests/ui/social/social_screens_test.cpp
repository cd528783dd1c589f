#include "controller_fixture.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "qml_harness.h"
#include "social/social_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

constexpr const char *kSignedIn = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":250000,"Level":3,"Xp":120,"Vip":"","Id":42,"Avatar":5,"Frame":3,"Password":"token-42",
    "Referral_code":"ADA42X"})";

/// The whole client's layout (Main.qml) on the controller with a fake connection: the
/// social panels filled by the server's events and driven by presses on the drawn items.
class SocialScreens : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        manager->Start();
        window = qml.load(QStringLiteral("Main.qml"));
        ASSERT_NE(window, nullptr);
        stepFor(10.0);
        ASSERT_NE(link, nullptr);
        link->fireConnected();
        receive("AppInfo", R"({"Version":"1.0.0"})");
        tapFirst("guestButton");
        receive("VerifyUser", kSignedIn);
        ASSERT_TRUE(manager->MenuScreen()->shown());
        manager->menuScreenManager()->dailyRewardPanelManager->setShown(false);
        qml.settle();
    }

    void TearDown() override
    {
        // The layout goes before the controls it binds to.
        qmlHarness.reset();
        ControllerFixture::TearDown();
    }

    void receive(const char *name, const QString &json)
    {
        link->fireEvent(QString::fromUtf8(name), json);
        loop.step(0.125);
        qml.settle();
    }

    /// The visible items named @p name, top to bottom, once the lists have laid out their
    /// rows (a grab polishes the window).
    [[nodiscard]] QList<QQuickItem *> visibleItems(const char *name) const
    {
        static_cast<void>(window->grabWindow());
        QList<QQuickItem *> found = QmlHarness::itemsNamed(window->contentItem(), QLatin1String(name));
        found.removeIf([](const QQuickItem *item) { return !item->isVisible(); });
        std::sort(found.begin(), found.end(), [](const QQuickItem *a, const QQuickItem *b) {
            return a->mapToScene({ 0, 0 }).y() < b->mapToScene({ 0, 0 }).y();
        });
        return found;
    }

    void tapItem(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        ASSERT_TRUE(window->contentItem()->contains(at)) << "the item is on screen";
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        loop.step(0.125);
        qml.settle();
    }

    /// Taps the topmost visible item named @p name; fails the test when there is none.
    void tapFirst(const char *name)
    {
        const QList<QQuickItem *> found = visibleItems(name);
        ASSERT_FALSE(found.isEmpty()) << "no visible item " << name;
        tapItem(found.first());
    }

    void type(const char *field, const QString &text)
    {
        tapFirst(field);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        qml.settle();
    }

    [[nodiscard]] QString textOf(const char *name) const
    {
        const QList<QQuickItem *> found = visibleItems(name);
        return found.isEmpty() ? QString() : found.first()->property("text").toString();
    }

    /// The drawn texts of the visible items named @p name, top to bottom.
    [[nodiscard]] QStringList textsOf(const char *name) const
    {
        QStringList texts;
        for (const QQuickItem *item : visibleItems(name))
            texts.append(item->property("text").toString());
        return texts;
    }

    /// The JSON object of the last request named @p name.
    [[nodiscard]] QJsonObject lastSent(const char *name) const
    {
        const auto sent = link->sentNamed(QString::fromUtf8(name));
        if (sent.isEmpty() || !sent.last().text)
            return {};
        return QJsonDocument::fromJson(sent.last().text->toUtf8()).object();
    }

    /// Saves the window at the stage's size and at 1920×1080.
    void shoot(const QString &name)
    {
        EXPECT_EQ(qml.saveScreenshotsAtBothSizes(name).size(), 2) << "both grabs have their sizes";
    }

    void selectTab(const char *tab) { tapFirst((QByteArrayLiteral("friendsTab_") + tab).constData()); }

    [[nodiscard]] FriendsPanel &friends() const { return *manager->social()->friendsPanel; }

    std::unique_ptr<QmlHarness> qmlHarness = std::make_unique<QmlHarness>();
    QmlHarness &qml = *qmlHarness;
    QQuickWindow *window = nullptr;
};

/// A friends or conversations entry.
QString friendRecord(int id, const char *name, int avatar)
{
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
    tapItem(visibleItems("invitationAccept").value(1));
    EXPECT_EQ(
        lastSent("AcceptInvitation"), QJsonObject({ { "Id", "502" }, { "To", "42" }, { "From", "12" } }))
        << "the second row's button accepts the second invitation";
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
    EXPECT_EQ(textsOf("transferAmount"), (QStringList { QStringLiteral("5000"), QStringLiteral("1250000") }));
    shoot(QStringLiteral("social_transfers"));

    tapFirst("friendsClose");
    EXPECT_FALSE(friends().shown());
    tapFirst("messagesButton");
    EXPECT_TRUE(friends().shown()) << "the menu's messages button opens the conversations";
    EXPECT_EQ(friends().friendsTitleTxt->text(), QStringLiteral("MESSAGES"));
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(SocialScreens, AFriendRowOpensTheChatAndBothStepsOfTheChipTransfer)
{
    tapFirst("friendsTile");
    receive("FriendsPanel", friendRecord(7, "Grace Hopper", 2));
    receive("FriendsPanel", friendRecord(9, "Alan", 14));

    tapItem(visibleItems("friendChat").value(1));
    ASSERT_TRUE(manager->social()->chatFriendsPanel->shown());
    EXPECT_EQ(lastSent("GetMessage"), QJsonObject({ { "IdValue", "42" }, { "IdValue2", "9" } }));
    receive("GetMessage", QStringLiteral(R"({"Side":"left","Message":"Fancy a game tonight?"})"));
    receive(
        "GetMessage", QStringLiteral(R"({"Side":"right","Message":"Sure! I will bring my lucky chips."})"));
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
    EXPECT_TRUE(textsOf("chatLineLeft").isEmpty()) << "the lines come back from the server";
    type("chatField", QStringLiteral("Bye"));
    QTest::keyClick(window, Qt::Key_Return);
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
    receive("TransferChips", QStringLiteral("{}"));
    EXPECT_FALSE(transfer.shown());
    EXPECT_EQ(friends().friendsTitleTxt->text(), QStringLiteral("TRANSFERS"));

    // Cancel closes from step one; back closes from step two.
    selectTab("FriendsBtn");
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
    const char *players[] = {
        R"({"Status":"yes","Name":"Ada Lovelace","Id":42,"Chips":250000,"Bot":0,"Avatar":5,"Seat":0})",
        R"({"Status":"yes","Name":"Bella","Id":7,"Chips":1250000000,"Bot":1,"Avatar":3,"Frame":2,"Seat":2})",
        R"({"Status":"yes","Name":"Countess of the Long Names","Id":8,"Chips":990,"Bot":1,"Avatar":8,"Seat":3})",
    };
    for (const char *player : players)
        receive("PlayerDetails", QString::fromUtf8(player));
    QQuickItem *sheet = visibleItems("playerDetailsSheet").value(0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return sheet->mapToScene({ sheet->width(), 0 }).x() <= 1280 - 16;
        },
        3000));
    qml.settle();
    EXPECT_EQ(visibleItems("playerDetailsRow").size(), 3);
    shoot(QStringLiteral("social_player_details"));

    tapItem(visibleItems("playerDetailsRow").value(1));
    EXPECT_EQ(lastSent("PlayerDetailsSingle").value(QStringLiteral("Seat")).toString(), QStringLiteral("2"));
    receive("PlayerDetailsSingle", QString::fromUtf8(players[1]));
    receive("CheckFriends", QStringLiteral(R"({"Status":"no"})"));
    ASSERT_TRUE(manager->social()->playerProfilePanel->shown());
    EXPECT_EQ(textOf("playerProfileName"), QStringLiteral("Bella"));
    EXPECT_EQ(visibleItems("playerProfileBotBadge").size(), 1);
    EXPECT_FALSE(textOf("playerProfileChips").isEmpty());
    shoot(QStringLiteral("social_player_profile"));
    tapFirst("playerProfileAddFriend");
    EXPECT_EQ(lastSent("AddFriend").value(QStringLiteral("FriendId")).toString(), QStringLiteral("7"));
    EXPECT_TRUE(visibleItems("playerProfileAddFriend").isEmpty());
    EXPECT_EQ(textOf("playerProfileInvitationSent"), QStringLiteral("Friend request sent"));
    shoot(QStringLiteral("social_player_profile_sent"));
    tapFirst("playerProfileClose");
    EXPECT_FALSE(manager->social()->playerProfilePanel->shown());

    tapFirst("playerDetailsClose");
    EXPECT_FALSE(details.animator()->flag(QStringLiteral("pDetails")));
    EXPECT_EQ(details.playerDetailsObjects->count(), 0);
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
