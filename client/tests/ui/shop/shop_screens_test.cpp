#include "controls/label.h"
#include "core/screen_managers.h"
#include "platform/fake_picture_sources.h"
#include "shop/customization.h"
#include "shop/profile_photo.h"
#include "shop/shop_manager.h"
#include "shop/shop_panel_manager.h"
#include "ui/ui_manager.h"
#include "ui_stage.h"

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// A player who owns avatars 3 and 7 and frame 2, on top of the free number 0 of each.
constexpr const char *kYes = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":1234567,"Level":3,"Xp":120,"Vip":"Gold","Id":42,"Avatar":5,"Frame":3,"Password":"token-42",
    "OwnAvatars":[3,7],"OwnFrames":[2]})";

// Every visible item under @p item that assistive technology sees as pressable, with its name.
void pressables(QQuickItem *item, QList<std::pair<QQuickItem *, QString>> &out)
{
    if (!item->isVisible())
        return;
    if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item)) {
        const QAccessible::Role role = a->role();
        if (role == QAccessible::Button || role == QAccessible::ListItem || role == QAccessible::EditableText)
            out.append({ item, a->text(QAccessible::Name) });
    }
    for (QQuickItem *child : item->childItems())
        pressables(child, out);
}

/// The whole client's layout (Main.qml) on the controller with a fake connection and fake
/// picture sources, signed in and at the menu; driven by presses on the drawn controls.
class ShopScreens : public UiStage
{
protected:
    void SetUp() override
    {
        manager = std::make_unique<PokerManager>(
            PlatformServices { loop, prefs, credentials, clock, random, device, audio }, AppConfig::builtIn(),
            [this](const QUrl &) {
                auto made = std::make_unique<FakeLink>();
                link = made.get();
                return made;
            },
            nullptr, nullptr, PictureSources { &gallery, &camera });
        ASSERT_NO_FATAL_FAILURE(openMenu(kYes));
    }

    /// Drags a finger from the middle of @p name by @p by, in small steps as a swipe does.
    void swipe(const QString &name, QPoint by)
    {
        QQuickItem *target = visibleItem(name);
        if (!target)
            return;
        const QPoint from = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(window, from + by * i / 10, 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by, 16);
        qml.settle();
    }

    /// Every pressable control drawn in @p panel has a name of its own, not one made up
    /// from a control's internal name.
    void expectNamedControls(const QString &panel)
    {
        QQuickItem *root = visibleItem(panel);
        if (!root)
            return;
        QList<std::pair<QQuickItem *, QString>> found;
        pressables(root, found);
        EXPECT_GE(found.size(), 3);
        for (const auto &[control, name] : found) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(name.contains(QLatin1String("Button")) || name.contains(QLatin1String("Btn")))
                << name.toStdString();
        }
    }

    [[nodiscard]] bool dialogShown() const
    {
        const Node *dialog = manager->uiManager()->dialogueObject();
        return dialog && dialog->effectiveShown();
    }

    FakeGalleryPicker gallery;
    FakeCameraCapture camera;
};

TEST_F(ShopScreens, TheShopTileOpensTheShopWhoseTabsListTheirArticlesAndAnArticleAsksToBuy)
{
    ShopManager &shop = *manager->shop();
    ShopPanelManager &panel = *shop.shopPanelManager;
    // Made on its first opening, the shop still rises into place from below the stage.
    const QList<QPointF> rise = qml.tracePositions(
        QStringLiteral("shopPanel"), [&] { tap(QStringLiteral("shopTile")); },
        [&] {
            const QQuickItem *card
                = QmlHarness::itemNamed(window->contentItem(), QStringLiteral("shopPanel"));
            return card && card->y() == 76;
        });
    ASSERT_TRUE(shop.inAppPanel->shown());
    QQuickItem *card = visibleItem(QStringLiteral("shopPanel"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->y(), 76);
    ASSERT_FALSE(rise.isEmpty());
    EXPECT_GT(rise.first().y(), 76 + 100) << "drawn first well below its place";
    EXPECT_EQ(visibleItem(QStringLiteral("shopBalance"))->property("figure").toString(),
        shop.inAppChipsTxt->text());
    EXPECT_FALSE(shop.inAppChipsTxt->text().isEmpty());

    // Each tab shows its own list, every article of it, and the tab drawn as selected.
    const struct
    {
        const char *tab;
        const char *list;
        RowList *rows;
        Node *page;
        const char *shot;
    } tabs[] = {
        { "shopChipsTab", "shopChipsList", panel.ShopCoinsList, panel.ShopCoinsListPanel, "shop_chips" },
        { "shopFramesTab", "shopFramesList", panel.ShopFramesList, panel.ShopFramesListPanel, "shop_frames" },
        { "shopAvatarsTab", "shopAvatarsList", panel.ShopAvatarList, panel.ShopAvatarListPanel,
            "shop_avatars" },
    };
    for (const auto &t : tabs) {
        SCOPED_TRACE(t.tab);
        tap(QLatin1String(t.tab));
        EXPECT_TRUE(t.page->shown());
        EXPECT_TRUE(visibleItem(QLatin1String(t.tab))->property("selected").toBool());
        QQuickItem *list = visibleItem(QLatin1String(t.list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->property("count").toInt(), t.rows->count());
        EXPECT_GT(t.rows->count(), 4);
        shoot(QLatin1String(t.shot));
    }
    for (const auto &t : tabs)
        EXPECT_EQ(t.page->shown(), &t == &tabs[2]) << "one list at a time";
    expectNamedControls(QStringLiteral("shopPanel"));

    // A press on an article asks for confirmation in the shared dialog; cancelling buys nothing.
    tap(QStringLiteral("avatar_3"));
    ASSERT_TRUE(dialogShown());
    settleUntil([&] { return visibleItem(QStringLiteral("confirmButton"))->opacity() > 0.99; });
    shoot(QStringLiteral("shop_purchase_dialog"));
    tap(QStringLiteral("cancelButton"));
    stepFor(1.0);
    qml.settle();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(link->sentNamed(QStringLiteral("PurchaseAvatar")).isEmpty());

    // The avatars do not fit across: a swipe scrolls them.
    QQuickItem *avatars = visibleItem(QStringLiteral("shopAvatarsList"));
    ASSERT_NE(avatars, nullptr);
    swipe(QStringLiteral("shopAvatarsList"), QPoint(-500, 0));
    settleUntil([&] { return !avatars->property("moving").toBool(); });
    EXPECT_GT(avatars->property("contentX").toReal(), 100.0);

    tap(QStringLiteral("shopChipsTab"));
    tap(QStringLiteral("chips_50000"));
    ASSERT_TRUE(dialogShown());
    tap(QStringLiteral("confirmButton"));
    ASSERT_EQ(link->sentNamed(QStringLiteral("PurchaseChips")).size(), 1);
    stepFor(1.0);

    tap(QStringLiteral("shopBack"));
    EXPECT_FALSE(shop.inAppPanel->shown());
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(ShopScreens, TheProfileShowsTheFiguresAndOpensTheCustomizationTabsAndThePhotoPanels)
{
    ShopManager &shop = *manager->shop();
    MenuScreenManager &menu = *manager->menuScreenManager();
    AvatarCustomizationPanelManager &custom = *shop.avatarCustomizationPanelManager;
    tap(QStringLiteral("profileButton"));
    ASSERT_TRUE(menu.avaratPanel->shown());
    EXPECT_EQ(visibleItem(QStringLiteral("profileLevel"))->property("text").toString(), QStringLiteral("3"));
    EXPECT_EQ(visibleItem(QStringLiteral("profileBalance"))->property("text").toString(),
        shop.avatarPanelManager->avatarBalanceTxt->text());
    EXPECT_EQ(visibleItem(QStringLiteral("profileVip"))->property("text").toString(), QStringLiteral("Gold"));
    expectNamedControls(QStringLiteral("profilePanel"));
    shoot(QStringLiteral("profile"));

    // The owned avatars and frames, with the free number 0, one choice each.
    tap(QStringLiteral("profileCustomize"));
    ASSERT_TRUE(menu.avatarCustomizationPanel->shown());
    EXPECT_TRUE(custom.AvatarListPanel->shown());
    EXPECT_EQ(visibleItem(QStringLiteral("customizeAvatars"))->property("count").toInt(), 3);
    EXPECT_NE(visibleItem(QStringLiteral("Avatar 7")), nullptr);
    expectNamedControls(QStringLiteral("customizationPanel"));
    shoot(QStringLiteral("customize_avatars"));
    tap(QStringLiteral("customizeFrameTab"));
    EXPECT_TRUE(custom.AvatarFrameListPanel->shown());
    EXPECT_EQ(visibleItem(QStringLiteral("customizeFrames"))->property("count").toInt(), 2);
    shoot(QStringLiteral("customize_frames"));

    // The name tab: an empty name is refused on the message line.
    tap(QStringLiteral("customizeNameTab"));
    EXPECT_TRUE(custom.AvatarInfoEditPanel->shown());
    tap(QStringLiteral("nameChangeButton"));
    EXPECT_EQ(visibleItem(QStringLiteral("nameStatus"))->property("text").toString(),
        QStringLiteral("Name cannot be empty"));
    EXPECT_TRUE(link->sentNamed(QStringLiteral("Update_Name")).isEmpty());
    shoot(QStringLiteral("customize_name"));

    // Choosing an avatar sends it and closes the panel on the next frame.
    tap(QStringLiteral("customizeAvatarTab"));
    tap(QStringLiteral("Avatar 7"));
    EXPECT_EQ(link->sentNamed(QStringLiteral("UpdateAvatar")).size(), 1);
    loop.step(0.125);
    qml.settle();
    EXPECT_FALSE(menu.avatarCustomizationPanel->shown());

    // The photo: none yet; a picture from the gallery shows in the camera panel, the editing
    // panel and the profile.
    tap(QStringLiteral("profileEditPhoto"));
    ASSERT_TRUE(shop.profilePhoto->editPhotoPanel->shown());
    EXPECT_EQ(visibleItem(QStringLiteral("editPhoto"))->property("hasPhoto").toBool(), false);
    expectNamedControls(QStringLiteral("editPhotoPanel"));
    shoot(QStringLiteral("edit_photo"));
    tap(QStringLiteral("pickImageButton"));
    ASSERT_TRUE(shop.profilePhoto->cameraScreenPanel->shown());
    ASSERT_EQ(gallery.titles.size(), 1);
    shoot(QStringLiteral("camera_waiting"));

    QTemporaryDir dir;
    QImage picture(320, 240, QImage::Format_ARGB32);
    picture.fill(QColor(0x3a, 0x8f, 0xd8));
    for (int y = 60; y < 180; ++y)
        for (int x = 100; x < 220; ++x)
            picture.setPixelColor(x, y, QColor(0xf0, 0xc0, 0x40));
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(path));
    gallery.choose(path);
    qml.settle();
    EXPECT_TRUE(visibleItem(QStringLiteral("cameraPicture"))->property("hasPhoto").toBool());
    shoot(QStringLiteral("camera_picture"));
    tap(QStringLiteral("cameraClose"));
    EXPECT_FALSE(shop.profilePhoto->cameraScreenPanel->shown());
    EXPECT_TRUE(visibleItem(QStringLiteral("editPhoto"))->property("hasPhoto").toBool());
    tap(QStringLiteral("editPhotoClose"));
    EXPECT_FALSE(shop.profilePhoto->editPhotoPanel->shown());
    QQuickItem *shown = visibleItem(QStringLiteral("profilePhoto"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->property("hasPhoto").toBool());
    // The photo is drawn: the picture's gold square is in the profile's well.
    EXPECT_GT(QmlHarness::pixelsNear(qml.grab(), QColor(0xf0, 0xc0, 0x40),
                  shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height())).toRect()),
        50);
    shoot(QStringLiteral("profile_with_photo"));
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(ShopScreens, WithoutAFileChooserTheClientsOwnListChoosesThePicture)
{
    ProfilePhoto &photo = *manager->shop()->profilePhoto;
    QTemporaryDir dir;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(0xf0, 0xc0, 0x40));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("beach.png"))));
    // A file's name is drawn as it is, never as markup.
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("<b>cat.png")), "PNG"));
    photo.pictureFolders = { dir.path() };

    tap(QStringLiteral("profileButton"));
    tap(QStringLiteral("profileEditPhoto"));
    tap(QStringLiteral("pickImageButton"));
    EXPECT_EQ(visibleItem(QStringLiteral("cameraPanel"))->property("title").toString(),
        QStringLiteral("Choose a Picture"));
    gallery.noChooser();
    qml.settle();
    ASSERT_TRUE(photo.picturesPanel->shown());
    EXPECT_EQ(photo.pictureFiles->count(), 2);
    EXPECT_EQ(visibleItems("pictureFile0").size() + visibleItems("pictureFile1").size(), 2);
    // A file's name is drawn as plain text (the item's textFormat is Text.PlainText, 0).
    bool markupDrawnPlain = false;
    std::function<void(QQuickItem *)> look = [&](QQuickItem *node) {
        if (node->property("text").toString() == QLatin1String("<b>cat.png"))
            markupDrawnPlain = node->property("textFormat").toInt() == 0;
        for (QQuickItem *child : node->childItems())
            look(child);
    };
    for (const char *row : { "pictureFile0", "pictureFile1" })
        look(visibleItem(QString::fromLatin1(row)));
    EXPECT_TRUE(markupDrawnPlain);
    expectNamedControls(QStringLiteral("picturesPanel"));
    shoot(QStringLiteral("own_picture_chooser"));

    tap(QStringLiteral("pictureFile0"));
    EXPECT_FALSE(photo.picturesPanel->shown());
    ASSERT_TRUE(photo.cameraScreenPanel->shown());
    EXPECT_TRUE(visibleItem(QStringLiteral("cameraPicture"))->property("hasPhoto").toBool());
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
