#include "account/account_manager.h"
#include "controls/label.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "lobby/lobby_manager.h"
#include "shop/shop_manager.h"
#include "table/table_manager.h"
#include "ui_stage.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QTest>

namespace {

// The visible items named @p name under @p item.
int countVisible(QQuickItem *item, const QString &name)
{
    int count = item->objectName() == name && item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        count += countVisible(child, name);
    return count;
}

/// The whole layout on a controller whose connection is a fake: the test feeds the lobby's
/// and the table's handlers the records a hand brings.
class TableScreens : public UiStage
{
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadLayout());
        manager->account()->SetChips(50'000'000);
        skipStartUp();
    }

    LobbyManager &lobby() { return *manager->lobby(); }

    /// The local player at server seat 2 with three players round the table, the blinds
    /// posted, the hole cards dealt and the flop open.
    void dealAHand()
    {
        lobby().nameTxt2->setText(QStringLiteral("Guest 4821"));
        postBlindsAtAFullTable();
        QStringList deck;
        for (int i = 0; i < 52; ++i)
            deck.append(QString::number((i * 7 + 3) % 52));
        wire::PassCard pass;
        pass.Shuffle = deck.join(u',');
        loop.start(table().OnPassCardConnected(pass), table().routines());
        stepFor(4.0, 1.0 / 60);
        table().OnCenterCardOpenConnected(
            record<wire::CenterCardOpenResponse>(R"({"PotValue":"1800000","CenterCardValue":1})"));
        stepFor(1.5, 1.0 / 60); // the blinds' badges fly into the pot
        table().OnCHECKConnected(record<wire::Check>(R"({"Seat":0,"CurrBet":600000})"));
        stepFor(3.0, 1.0 / 60);
    }
};

TEST_F(TableScreens, ThePlayCardOpensTheLobbyAndACategoryTheBuyInList)
{
    manager->LoadMenuScene();
    click(item(QStringLiteral("playTile")));
    ASSERT_TRUE(lobby().lobbiesPanel->shown()) << "the play card opens the lobby";
    qml.settle();
    for (const char *name : { "10M", "100M", "1B", "4B", "20B", "100B" })
        EXPECT_TRUE(item(QStringLiteral("category") + QLatin1String(name))->isVisible()) << name;
    EXPECT_TRUE(QFileInfo::exists(grabAs("lobby")));

    click(item(QStringLiteral("category10M")));
    ASSERT_TRUE(lobby().buyInPanel->shown());
    EXPECT_EQ(lobby().lobbyFilterValue, 10'000'000);
    manager->loadingScreenManager()->HideLoading();
    qml.settle();
    ASSERT_EQ(lobby().buyInPanel->buyInItems->count(), 6);
    EXPECT_EQ(countVisible(window->contentItem(), QStringLiteral("stakeText")), 6);
    // 50M chips: the two smallest tables start a game, the others lead to the shop.
    const auto caption = [&](int row) {
        return item(QStringLiteral("buyInButton%1").arg(row))
            ->property("control")
            .value<Button *>()
            ->label()
            ->text();
    };
    EXPECT_EQ(caption(0), QStringLiteral("START GAME"));
    EXPECT_EQ(caption(5), QStringLiteral("BUY CHIPS"));
    EXPECT_TRUE(QFileInfo::exists(grabAs("buy_in_list")));

    link = nullptr;
    click(item(QStringLiteral("buyInButton0")));
    EXPECT_FALSE(lobby().buyInPanel->shown()) << "a start hides the list and asks for a room";
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(TableScreens, BuyChipsOpensTheShopInFrontOfTheLobby)
{
    manager->LoadMenuScene();
    click(item(QStringLiteral("playTile")));
    qml.settle();
    click(item(QStringLiteral("category10M")));
    manager->loadingScreenManager()->HideLoading();
    qml.settle();
    ASSERT_EQ(lobby().buyInPanel->buyInItems->count(), 6);
    click(item(QStringLiteral("buyInButton5"))); // 100M with 50M chips: "BUY CHIPS"
    ShopManager &shop = *manager->shop();
    ASSERT_TRUE(shop.inAppPanel->shown());
    EXPECT_TRUE(lobby().lobbiesPanel->shown()) << "the lobby waits behind the shop";
    QQuickItem *sheet = item(QStringLiteral("shopPanel"));
    ASSERT_NE(sheet, nullptr);
    settleUntil([&] { return sheet->y() == 76; });
    EXPECT_TRUE(QFileInfo::exists(grabAs("shop_over_lobby")));

    // A press on the shop's back button reaches it only when nothing covers the shop.
    click(item(QStringLiteral("shopBack")));
    EXPECT_FALSE(shop.inAppPanel->shown());
    EXPECT_TRUE(lobby().lobbiesPanel->shown());
    EXPECT_EQ(qml.warnings(), QStringList());
}

/// The layout from a guest's sign-in on, on a fake connection that keeps what was sent.
class MenuToTable : public UiStage
{
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(openMenu(
            R"({"Status":"yes","Email":"guest@example.com","Name":"Guest 4821","Chips":50000000,"Guest":"true"})"));
    }
    LobbyManager &lobby() { return *manager->lobby(); }
};

TEST_F(MenuToTable, TheMenusStakeTilesAndQuickSeatAskForATableOfTheirBuyIn)
{
    // Each stake tile of the play card asks at once for a table of its buy-in.
    const struct
    {
        const char *tile;
        const char *caption;
        const char *buyIn;
    } cases[] = {
        { "stake10M", "10M", "10000000" },
        { "stake1B", "1B", "1000000000" },
        { "stake100B", "100B", "100000000000" },
        { "quickSeatTile", "Quick Seat 10M", "10000000" },
    };
    for (const auto &c : cases) {
        QQuickItem *tile = visibleItem(QString::fromLatin1(c.tile));
        ASSERT_NE(tile, nullptr) << c.tile;
        EXPECT_EQ(tile->property("control").value<Button *>()->label()->text(), QLatin1String(c.caption));
        const int before = sentCount("GetDocuments");
        click(tile);
        EXPECT_EQ(sentCount("GetDocuments"), before + 1) << c.tile;
        EXPECT_EQ(lastSent("GetDocuments").value(u"One").toString(), QStringLiteral("yes")) << c.tile;
        EXPECT_EQ(lastSent("GetDocuments").value(u"FValue").toString(), QLatin1String(c.buyIn)) << c.tile;
        manager->loadingScreenManager()->HideLoading();
        qml.settle();
    }
    EXPECT_TRUE(QFileInfo::exists(grabAs("menu_play_card")));

    // The recommended table's reply seats the player.
    lobby().OnGetDocumentsConnected2(
        record<wire::GetDocumentsResponse>(R"({"Status":"yes","EntryFee":10000000,"Id":1})"));
    qml.settle();
    EXPECT_TRUE(manager->GameScreen()->shown());
    EXPECT_EQ(lastSent("CheckSeatRoom").value(u"Room").toString(), QStringLiteral("1"));
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(TableScreens, ATableThePlayerCannotAffordShowsTheNoChipsPanelWhichLeadsToTheShop)
{
    manager->LoadMenuScene();
    qml.settle();
    click(visibleItem(QStringLiteral("stake100B")));
    lobby().OnGetDocumentsConnected2(
        record<wire::GetDocumentsResponse>(R"({"Status":"yes","EntryFee":100000000000,"Id":4})"));
    qml.settle();
    QQuickItem *panel = item(QStringLiteral("noChipsPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(
        item(QStringLiteral("noChipsText"))->property("text").toString().contains(u"100,000,000,000"));
    EXPECT_TRUE(QFileInfo::exists(grabAs("no_chips")));

    click(item(QStringLiteral("noChipsShopButton")));
    EXPECT_FALSE(lobby().noChipsPanel->shown());
    EXPECT_TRUE(manager->shop()->inAppPanel->shown());
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(TableScreens, AHandShowsCardsBadgesTimerAndTheActionAndRaisePanels)
{
    dealAHand();
    table().OnCurrPlayConnected(record<wire::CurrPlay>(R"({"CurrentSeat":2,"Timer":10})"));
    table().OnStartPlayConnected(record<wire::StartPlay>(
        R"({"CurrPlay":2,"MaxBet":600000,"Chips":50000000,"StartBetAmount":600000,"CurrBet":0})"));
    stepFor(8.0, 1.0 / 60); // into the timer's last stretch
    qml.settle();

    // Own cards face up, the others' backs, the flop; every one is drawn.
    const QList<Node *> cards = table().potBoard->childNodes();
    EXPECT_EQ(countVisible(window->contentItem(), QStringLiteral("card")), int(cards.size()));
    int faces = 0;
    int backs = 0;
    for (Node *node : cards) {
        const QString name = static_cast<Card *>(node)->cardName();
        EXPECT_EQ(static_cast<Card *>(node)->source(), name) << "a card is named after its picture";
        (name.endsWith(QLatin1String("back.svg")) ? backs : faces) += 1;
    }
    EXPECT_EQ(faces, 2 + 3);
    EXPECT_EQ(backs, 3 * 2);
    EXPECT_TRUE(item(QStringLiteral("dealer0"))->isVisible()) << "the local player deals";
    EXPECT_TRUE(item(QStringLiteral("badgeIcon3"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("timerRing"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("timerRing"))->property("warning").toBool());
    EXPECT_TRUE(item(QStringLiteral("callButton"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("raiseButton"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("checkButton"))->isVisible());
    EXPECT_EQ(item(QStringLiteral("potText"))->property("text").toString(), "Pot " + table().potText->text());
    EXPECT_TRUE(QFileInfo::exists(grabAs("table_action")));

    // The R key opens the raise panel through the shortcuts; "+" steps the raise.
    QTest::keyClick(window, Qt::Key_R);
    ASSERT_TRUE(table().youPanel->RaisePanel->shown());
    const qint64 before = table().youPanel->raiseValue;
    click(item(QStringLiteral("raisePlusButton")));
    EXPECT_GT(table().youPanel->raiseValue, before);
    qml.settle();
    EXPECT_TRUE(item(QStringLiteral("raisePanel"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("confirmButton"))->isVisible());
    EXPECT_EQ(item(QStringLiteral("raiseAmount"))->property("text").toString(),
        table().youPanel->RaisePanelTitleTxt->text());
    EXPECT_TRUE(QFileInfo::exists(grabAs("table_raise")));
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(TableScreens, TheWinPresentationShowsTheBannerAndFliesTheWinLabel)
{
    dealAHand();
    table().OnWinConnected(wire::Win {});
    table().OnChipsShareConnected(
        record<wire::ChipsShare>(R"({"Seat":2,"WinValue":1800000,"Chips":51200000,"StrName":"Two Pair"})"));
    table().OnStartWinShareConnected(wire::StartWinShare {});
    stepFor(0.9, 1.0 / 60); // the banner shows, the label is in flight
    // The banner's spring-in is the layout's own animation: it is taken to its end.
    // Found from the banner's view: the game screen is made on first show, outside the
    // window's QObject children.
    QQuickItem *banner = item(QStringLiteral("winBanner"));
    ASSERT_NE(banner, nullptr);
    auto *springIn = banner->parent()->findChild<QObject *>(QStringLiteral("winBannerSpringIn"));
    ASSERT_NE(springIn, nullptr);
    EXPECT_TRUE(springIn->property("running").toBool()) << "the raised flag springs the banner in";
    QMetaObject::invokeMethod(springIn, "complete");
    qml.settle();

    EXPECT_TRUE(item(QStringLiteral("winBanner"))->isVisible());
    EXPECT_EQ(item(QStringLiteral("winHandText"))->property("text").toString(), QStringLiteral("Two Pair"));
    EXPECT_EQ(countVisible(window->contentItem(), QStringLiteral("winShare")), 1);
    EXPECT_TRUE(QFileInfo::exists(grabAs("table_win")));

    stepFor(1.0, 1.0 / 60);
    EXPECT_EQ(table().Players[0]->TotalChips->text(), QStringLiteral("$51,200,000"));

    // The presentation ends with the table's reset, and the hand's experience rises from the
    // local player's seat.
    stepFor(2.5, 1.0 / 60);
    QQuickItem *xp = item(QStringLiteral("xpEffect"));
    ASSERT_NE(xp, nullptr);
    EXPECT_TRUE(xp->isVisible());
    EXPECT_EQ(xp->property("text").toString(), QStringLiteral("30 XP"));
    EXPECT_TRUE(QFileInfo::exists(grabAs("table_xp")));
    stepFor(2.5, 1.0 / 60);
    EXPECT_FALSE(xp->isVisible()) << "the effect lasts two seconds";
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
