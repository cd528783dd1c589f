/*
 * Takes purchases from the tile to the server's answer. Pressing a tile opens a dialog, confirming
 * it sends a request to the recording sender, and the test then plays the server by calling the
 * shop's On... methods or lets time pass with f.run(). The success toast, the profile refresh and
 * the coin flight are expected only after an answer; until the wait ends, the tiles stay disabled.
 * Other tests cover the tabs, the dialog texts, the price format and the reading of the catalogue.
 */
#include "controls/animator.h"
#include "platform/log.h"
#include "shop_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The last field depends on the type: it is the number of chips in a coin pack, but the number of
// the frame or avatar for the other two kinds.
const ShopItemData kPack50k { "chips_50000", "p.50000", ShopItemType::CoinPack, 4.99F, 50000 };
const ShopItemData kPack100k { "chips_100000", "p.100000", ShopItemType::CoinPack, 9.99F, 100000 };
const ShopItemData kFrame7 { "frame_7", "p.frame7", ShopItemType::Frame, 0.99F, 7 };
const ShopItemData kAvatar3 { "avatar_3", "p.avatar3", ShopItemType::Avatar, 10.0F, 3 };

struct ShopTest : ::testing::Test
{
    // f is a member and is built before this body runs, so the shop exists before the player's
    // data arrives.
    ShopTest()
    {
        wire::PlayerData player;
        player.ID = 42;
        player.Chips = 12345;
        f.profile.fill(player);
    }

    ShopPanelManager &panel() { return *f.shop->shopPanelManager; }
    // Rows carry their article's id as object name. The result is null when the list has no such
    // row.
    ShopItem *tile(RowList *list, const QString &id)
    {
        for (Node *row : list->rows())
            if (row->objectName() == id)
                return qobject_cast<ShopItem *>(row);
        return nullptr;
    }
    /// Presses the tile of @p id and answers its dialog.
    void buy(RowList *list, const QString &id, bool confirm = true)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ShopItem *item = tile(list, id);
        ASSERT_NE(item, nullptr) << id.toStdString();
        item->ItemButton->press();
        ASSERT_NE(f.dialog(), nullptr);
        (confirm ? f.dialog()->confirmButton() : f.dialog()->cancelButton())->press();
    }

    ShopFixture f { { kPack50k, kPack100k, kFrame7, kAvatar3 } };
};

TEST_F(ShopTest, OpeningFromTheSettingsPanelClosesItAndShowsTheChipTabWithTheBalance)
{
    f.shop->ClickShopBtn();
    EXPECT_EQ(f.settingsClosed, 1);
    EXPECT_TRUE(f.shop->inAppPanel->shown());
    EXPECT_TRUE(f.shop->inAppAnimPanel->animator()->flag(QStringLiteral("InAppAnim")));
    EXPECT_EQ(f.shop->inAppChipsTxt->text(), QStringLiteral("#12345"));
    EXPECT_TRUE(panel().ShopCoinsListPanel->shown());
    EXPECT_FALSE(panel().ShopFramesListPanel->shown());
    EXPECT_FALSE(panel().ShopAvatarListPanel->shown());
    // One sprite marks the open tab, the other a tab that is closed.
    EXPECT_EQ(panel().ShopTabButtonImage->source(), panel().SelectedSprite);
    EXPECT_EQ(panel().ShopAvatarTabButtonImage->source(), panel().UnselectedSprite);

    // Each opening starts again on the chip tab.
    panel().ShopAvatarTabButton->press();
    EXPECT_TRUE(panel().ShopAvatarListPanel->shown());
    EXPECT_FALSE(panel().ShopCoinsListPanel->shown());
    f.shop->shopBackBtn->press();
    EXPECT_FALSE(f.shop->inAppPanel->shown());
    EXPECT_FALSE(f.shop->inAppAnimPanel->animator()->flag(QStringLiteral("InAppAnim")));
    // The avatar tab was the last one selected, so a remembered tab would show here.
    f.shop->ClickShopBtn();
    EXPECT_TRUE(panel().ShopCoinsListPanel->shown());
    EXPECT_FALSE(panel().ShopAvatarListPanel->shown());

    // A refresh while the shop is open shows the new balance.
    f.profile.SetChips(99);
    EXPECT_EQ(f.shop->inAppChipsTxt->text(), QStringLiteral("#99"));
}

TEST_F(ShopTest, AnIndexOutsideTheTabsSelectsNothing)
{
    panel().SelectTab(1);
    // Tabs run from 0 to 2. Tab 1 is opened first so that index 3 has something to close.
    panel().SelectTab(3);
    for (Node *list :
        { panel().ShopCoinsListPanel, panel().ShopFramesListPanel, panel().ShopAvatarListPanel })
        EXPECT_FALSE(list->shown()) << list->objectName().toStdString();
    EXPECT_EQ(panel().ShopFramesTabButtonImage->source(), panel().UnselectedSprite);
}

TEST_F(ShopTest, EachArticleSitsInTheListOfItsKindDrawnFromTheCatalogue)
{
    EXPECT_EQ(panel().ShopCoinsList->count(), 2);
    ASSERT_EQ(panel().ShopFramesList->count(), 1);
    ASSERT_EQ(panel().ShopAvatarList->count(), 1);
    EXPECT_EQ(tile(panel().ShopCoinsList, "chips_50000")->PriceTxt->text(), QStringLiteral("$4.99"));
    // Chips are written by the balance's own formatter (the fixture's marks its work with "#").
    EXPECT_EQ(tile(panel().ShopCoinsList, "chips_50000")->RewardTxt->text(), QStringLiteral("#50000"));
    // A frame has no quantity to show, so the reward text stays empty.
    EXPECT_EQ(tile(panel().ShopFramesList, "frame_7")->RewardTxt->text(), QString());
    // Frame 7 is outside the four-frame catalogue: its tile shows frame 0.
    EXPECT_EQ(tile(panel().ShopFramesList, "frame_7")->ItemImage->source(), QStringLiteral("f0"));
    EXPECT_EQ(tile(panel().ShopAvatarList, "avatar_3")->ItemImage->source(), QStringLiteral("a3"));
}

TEST_F(ShopTest, PurchaseDialogsReadAsTheArticleSays)
{
    struct Case
    {
        RowList *list;
        const char *id;
        const char *description;
        const char *logLine;
    };
    // Only the coin pack's question names an amount. The avatar's price of 10.0 is written as $10,
    // without decimals.
    for (const Case &c : { Case { panel().ShopCoinsList, "chips_50000",
                               "You are about to purchase #50000 coins for $4.99.", "Buying coins: 4.99" },
             Case { panel().ShopFramesList, "frame_7", "You are about to purchase this Frame for $0.99.",
                 "Buying frame: frame_7" },
             Case { panel().ShopAvatarList, "avatar_3", "You are about to purchase this Avatar for $10.",
                 "Buying avatar: avatar_3" } }) {
        SCOPED_TRACE(c.id);
        LogCapture log;
        tile(c.list, c.id)->ItemButton->press();
        DialogueController *d = f.dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->effectiveShown());
        EXPECT_EQ(d->titleText()->text(), QStringLiteral("Dummy Purchase"));
        EXPECT_EQ(d->shortTitleText()->text(), QLatin1String(c.description));
        EXPECT_EQ(d->headerText()->text(), QStringLiteral("Update Required"));
        EXPECT_EQ(d->confirmButton()->label()->text(), QStringLiteral("Purchase"));
        EXPECT_EQ(d->cancelButton()->label()->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(d->isCancelable());
        // The click comes first, then the purchase line; whatever is logged after these two is not
        // compared.
        EXPECT_EQ(log.lines(LogLevel::Info).mid(0, 2),
            (QStringList {
                QStringLiteral("Clicked item: ") + QLatin1String(c.id), QLatin1String(c.logLine) }));
        // Closes the dialog so that the next article opens it afresh.
        d->cancelButton()->press();
    }
}

TEST(ShopPrice, IsWrittenInItsShortestDecimalForm)
{
    // Widened to double, 0.99F is about 0.9900000095, so the text has to come from the float's own
    // precision. 1234567 must not turn into exponent notation.
    for (const auto &[price, text] :
        { std::pair { 0.99F, "0.99" }, std::pair { 4.99F, "4.99" }, std::pair { 10.0F, "10" },
            std::pair { 19.99F, "19.99" }, std::pair { 0.1F, "0.1" }, std::pair { 1234567.0F, "1234567" } }) {
        EXPECT_EQ(ShopCatalogue::priceText(price), QLatin1String(text));
    }
}

TEST_F(ShopTest, AChipPackSaysItSucceededAndFliesItsChipsOnlyOnTheServersAnswer)
{
    buy(panel().ShopCoinsList, "chips_100000");
    ASSERT_EQ(f.sender.sent.size(), 1);
    EXPECT_EQ(f.sender.sent[0].name, QStringLiteral("PurchaseChips"));
    EXPECT_EQ(f.sender.sent[0].text, QStringLiteral(R"({"Id":"42","Amount":100000})"));
    // A second without an answer must show nothing: sending alone is not success.
    f.run(1);
    EXPECT_TRUE(f.toasts().isEmpty());
    EXPECT_EQ(f.ui.coinFlight().CoinParent(), nullptr);

    f.shop->OnPurchaseChipsConnected(wire::PurchaseChipsResponse { 100000 });
    EXPECT_EQ(f.toasts(), QStringList { "Purchase successful! Coins added to your account." });
    // 100000 chips fly as 15 coins of 6666: the copy of the balance counts up to 99990 more.
    f.run(2.5);
    Node *layer = f.ui.coinFlight().CoinParent();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->shown());
    Node *copy = layer->findChild<Node>("BalanceClone");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->findChild<Label>(), nullptr);
    // 100000 / 15 is cut to 6666, so the copy stops at 12345 + 15 x 6666 = 112335, 10 below the
    // full sum.
    EXPECT_EQ(copy->findChild<Label>()->text(), QString::number(12345 + 99990));
    // The flight, not the shop, asks for the profile afterwards.
    f.run(2);
    EXPECT_FALSE(layer->shown());
    EXPECT_EQ(f.profileRefreshes, 0);
}

TEST_F(ShopTest, AFrameOrAvatarSaysItSucceededAndRefreshesTheProfileOnTheServersAnswer)
{
    buy(panel().ShopFramesList, "frame_7");
    // Compared as parsed objects, so the order of the keys does not matter. The player's id goes
    // out as a string, the frame as a number.
    EXPECT_EQ(f.sentAs("PurchaseFrame"), (QList<QJsonObject> { { { "Id", "42" }, { "Frame", 7 } } }));
    f.run(2);
    EXPECT_TRUE(f.toasts().isEmpty());
    EXPECT_EQ(f.profileRefreshes, 0);
    f.shop->OnPurchaseFrameConnected(wire::PurchaseFrameResponse { 7 });
    EXPECT_EQ(f.toasts(), QStringList { "Purchase successful! Frame added to your account." });
    EXPECT_EQ(f.profileRefreshes, 1);

    buy(panel().ShopAvatarList, "avatar_3");
    EXPECT_EQ(f.sentAs("PurchaseAvatar"), (QList<QJsonObject> { { { "Id", "42" }, { "Avatar", 3 } } }));
    f.shop->OnPurchaseAvatarConnected(wire::PurchaseAvatarResponse { 3 });
    EXPECT_EQ(f.toasts().last(), QStringLiteral("Purchase successful! Avatar added to your account."));
    // The count runs on from the frame's refresh: one more for the avatar.
    EXPECT_EQ(f.profileRefreshes, 2);
}

TEST_F(ShopTest, ARefusedPurchaseReportsNoSuccessAndFreesTheTiles)
{
    // The purchase is a frame each time, yet a refusal of any of the three events has to end it:
    // the tiles share one wait.
    for (const char *event : { "PurchaseChips", "PurchaseFrame", "PurchaseAvatar" }) {
        SCOPED_TRACE(event);
        buy(panel().ShopFramesList, "frame_7");
        ShopItem *pack = tile(panel().ShopCoinsList, "chips_50000");
        EXPECT_FALSE(pack->ItemButton->interactable());
        // No second purchase starts while one waits.
        pack->ItemButton->press();
        // A disabled tile ignores the press, so the dialog closed by buy() stays closed.
        EXPECT_FALSE(f.dialog()->effectiveShown());
        wire::Refused refused;
        refused.Event = QLatin1String(event);
        refused.Reason = QStringLiteral("purchase-rate");
        f.shop->OnRequestRefused(refused);
        EXPECT_TRUE(pack->ItemButton->interactable());
        // Running past the limit shows that the refusal stopped the timer; otherwise the no-answer
        // toast would appear now.
        f.run(AwaitedReply::defaultLimit + 1);
        EXPECT_TRUE(f.toasts().isEmpty());
        EXPECT_EQ(f.profileRefreshes, 0);
    }
}

TEST_F(ShopTest, APurchaseNeverAnsweredFreesTheTilesWithAToast)
{
    struct Case
    {
        const char *name;
        std::function<void()> end;
    };
    // Each case ends the same wait in its own way. The first passes the limit by 0.1 s, the last
    // closes the shop and opens it again.
    for (const Case &c : { Case { "the wait runs out", [this] { f.run(AwaitedReply::defaultLimit + 0.1); } },
             Case { "the connection drops", [this] { f.shop->OnConnectionLost(); } },
             Case { "the shop opens again", [this] {
                       f.shop->ClickShopBackBtn();
                       f.shop->ClickShopBtn();
                   } } }) {
        SCOPED_TRACE(c.name);
        f.shop->ClickShopBtn();
        // The fixture is shared by the three cases and the toasts add up, so only the increase is
        // checked.
        const qsizetype before = f.toasts().count(AwaitedReply::noAnswerToast);
        buy(panel().ShopCoinsList, "chips_50000");
        ASSERT_TRUE(f.shop->purchaseWaiting());
        c.end();
        EXPECT_FALSE(f.shop->purchaseWaiting());
        EXPECT_TRUE(tile(panel().ShopCoinsList, "chips_50000")->ItemButton->interactable());
        EXPECT_EQ(f.toasts().count(AwaitedReply::noAnswerToast), before + 1);
    }
}

TEST_F(ShopTest, CancellingOrDismissingAPurchaseSendsNothingAndShowsNoToast)
{
    buy(panel().ShopFramesList, "frame_7", false);
    tile(panel().ShopCoinsList, "chips_50000")->ItemButton->press();
    // The dialog is cancelable, so a press beside it works like the cancel button.
    f.dialog()->background()->press();
    EXPECT_FALSE(f.dialog()->effectiveShown());
    // Time for anything delayed to show up before the checks.
    f.run(2);
    EXPECT_TRUE(f.sender.sent.isEmpty());
    EXPECT_TRUE(f.toasts().isEmpty());
    EXPECT_EQ(f.profileRefreshes, 0);
    EXPECT_EQ(f.ui.coinFlight().CoinParent(), nullptr);
}

TEST(ShopCatalogue, SkipsEntriesItCannotSell)
{
    LogCapture log;
    // The last reward is 2 to the power of 32; cut to 32 bits it would read as 0.
    const QList<ShopItemData> items = ShopCatalogue::read(R"({"items":[
        {"id":"ok","productId":"p","type":"Frame","price":0.99,"coinReward":2},
        {"id":"kind","type":"Voucher","price":1,"coinReward":2},
        {"id":"noprice","type":"CoinPack","coinReward":2},
        {"id":"wide","type":"Avatar","price":1,"coinReward":4294967296}]})");
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].id, QStringLiteral("ok"));
    EXPECT_EQ(items[0].type, ShopItemType::Frame);
    EXPECT_EQ(items[0].coinReward, 2);
    // One warning for each entry left out.
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 3);
}

// The built-in catalogue sells what the app can draw: every frame and avatar on sale is in
// the asset catalogue, and each kind has enough articles to fill its list.
TEST(ShopCatalogue, BuiltInArticlesAreDrawableAndEachKindIsStocked)
{
    // Read from the real asset folder, whose path the build supplies as FELT_ASSETS_DIR.
    QFile assets(QStringLiteral(FELT_ASSETS_DIR "/catalogue.json"));
    ASSERT_TRUE(assets.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(assets.readAll()).object();
    const qint64 avatars = root.value(QLatin1String("avatars")).toArray().size();
    const qint64 frames = root.value(QLatin1String("frames")).toArray().size();
    // Indexed by the type's numeric value, which has to stay within 0 to 2.
    int counts[3] = {};
    QStringList ids;
    for (const ShopItemData &item : ShopCatalogue::builtIn()) {
        SCOPED_TRACE(item.id.toStdString());
        ++counts[int(item.type)];
        EXPECT_FALSE(ids.contains(item.id));
        ids.append(item.id);
        EXPECT_GT(item.price, 0);
        // For a frame or avatar this is an index into the asset catalogue, so entry 0 is not for
        // sale.
        EXPECT_GT(item.coinReward, 0);
        if (item.type == ShopItemType::Frame) {
            // With n frames the last valid index is n - 1.
            EXPECT_LT(item.coinReward, frames);
        }
        if (item.type == ShopItemType::Avatar) {
            EXPECT_LT(item.coinReward, avatars);
        }
    }
    EXPECT_GE(counts[int(ShopItemType::CoinPack)], 6);
    EXPECT_GE(counts[int(ShopItemType::Frame)], 6);
    EXPECT_GE(counts[int(ShopItemType::Avatar)], 8);
}

TEST_F(ShopTest, VerifyAvatarSetsTheAvatarAndRedrawsOnlyTheProfilePanel)
{
    f.shop->OnverifyAvatarConnected(wire::VerifyAvatarResponse { 2 });
    EXPECT_EQ(f.profile.myPlayerData().Avatar, 2);
    EXPECT_EQ(f.panelAvatar.AvatarImage->source(), QStringLiteral("a2"));
    // The other avatar view has to stay untouched.
    EXPECT_EQ(f.topAvatar.AvatarImage->source(), QString());
    // An answer without a body leaves the avatar at 2.
    f.shop->OnverifyAvatarConnected(std::nullopt);
    EXPECT_EQ(f.profile.myPlayerData().Avatar, 2);
}

} // namespace
