/*
 * Buys an avatar frame, wears it and checks that it survives a restart of the client. The first
 * client registers, buys through the shop and picks the frame in the customization panel; a second
 * client then starts on the same preferences file and must reach the menu without any login input.
 * The server runs through both lifetimes, and the picture drawn in the menu is compared as well as
 * the frame number in the profile.
 */
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "keychain_client.h"
#include "platform/fake_device.h"
#include "platform/log.h"
#include "reference_server.h"
#include "shop/shop_manager.h"
#include "ui/dialogue_controller.h"
#include "ui/ui_manager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Gives the source of the frame picture in the view, or an empty string when the first child is
// not a Picture.
QString frameShown(const AvatarItem &view)
{
    const auto *frame = qobject_cast<Picture *>(view.AvatarFrameParent->childAt(0));
    return frame ? frame->source() : QString();
}

TEST(ShopAgainstServer, ABoughtFrameIsOwnedAfterTheRefreshWornWhenChosenAndStillWornAfterARestart)
{
    LogCapture log;
    ReferenceServer server;
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    QTemporaryDir dir;
    FakeDevice device;
    // Handed to both clients, so that the second finds what the first one saved.
    const QString prefsFile = dir.filePath(QStringLiteral("felt.conf"));
    const QString email = QStringLiteral("shopper%1@example.com").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("frames and chips 7");
    constexpr qint32 kFrame = 7;
    // Declared outside the two blocks so that the restarted client's picture can be compared with
    // the first one's.
    QString wornFrame;
    {
        // The block destroys this client before the second one opens the same preferences file,
        // while the server keeps running.
        KeychainClient client(prefsFile, server.url(), device, QStringLiteral("felt-shop-test"));
        // Connected, and the server's answer to the start-up leaves the login screen free.
        ASSERT_TRUE(client.pumpUntil([&] {
            return client.manager().LoginScreen()->shown()
                && !client.manager().loadingScreenManager()->shown();
        }));
        LoginEmailCreateWindow &create = *client.manager().loginEmailCreateWindow();
        create.regEmailField->setText(email);
        create.regPasswordField->setText(password);
        create.regRPasswordField->setText(password);
        create.submitBtn->press();
        ASSERT_TRUE(client.pumpUntil([&] { return client.atMenu(); }))
            << log.lines().join(u'\n').toStdString();

        // Buy the frame in the shop.
        client.shop().ClickShopBtn();
        RowList *frames = client.shop().shopPanelManager->ShopFramesList;
        ShopItem *article = nullptr;
        // Finds the article by the number in coinReward, so the test does not depend on the order
        // of the shop's rows.
        for (Node *row : frames->rows())
            if (auto *item = qobject_cast<ShopItem *>(row); item && item->itemData.coinReward == kFrame)
                article = item;
        ASSERT_NE(article, nullptr);
        article->ItemButton->press();
        // Pressing the article only opens a dialogue; the purchase goes ahead when its confirm
        // button is pressed.
        auto *dialog = qobject_cast<DialogueController *>(client.manager().uiManager()->dialogueObject());
        ASSERT_NE(dialog, nullptr);
        dialog->confirmButton()->press();
        const auto owned = [&] {
            // The list of owned frames can be absent from the profile, so its presence is tested
            // before its content.
            const wire::Int32Array &list = client.player().OwnFrames;
            return list && list->contains(kFrame);
        };
        ASSERT_TRUE(client.pumpUntil(owned)) << server.output().toStdString();
        client.shop().ClickShopBackBtn();

        // Choose it in the customization panel.
        client.menu().profileAvatarBtn->press();
        client.menu().avatarEditBtn->press();
        AvatarCustomizationPanelManager &panel = *client.shop().avatarCustomizationPanelManager;
        panel.AvatarFrameTabButton->press();
        // Found by frame number, as the position in the list need not match it. Stays null when
        // the bought frame is not on offer, which the assertion below reports.
        CustomizationRow *choice = nullptr;
        for (int i = 0; i < panel.avatarFrameList->count(); ++i)
            if (panel.avatarFrameList->at<CustomizationRow>(i)->number == kFrame)
                choice = panel.avatarFrameList->at<CustomizationRow>(i);
        ASSERT_NE(choice, nullptr);
        choice->AvatarButton->press();
        // No pumping happens in between, so the choice must show in the local profile as soon as
        // the button is pressed.
        EXPECT_EQ(client.player().Frame, kFrame);
        // Keeps the picture that belongs to frame 7 and checks that the menu's avatar already
        // shows it.
        wornFrame = client.menu().GetAvatarFrameObject(kFrame);
        EXPECT_EQ(frameShown(*client.menu().MenuTopAvatarItem), wornFrame);
        ASSERT_TRUE(client.pumpUntil([&] { return !client.menu().avatarCustomizationPanel->shown(); }));

        // The server's own profile, asked after the choice went out, wears it too.
        log.clear();
        // The log was cleared just before, so the line awaited below belongs to a profile received
        // after the choice. The frame number then comes from the server and not from the local
        // change above.
        client.manager().account()->UpdatePlayerData();
        ASSERT_TRUE(client.pumpUntil([&] {
            const QStringList lines = log.lines(LogLevel::Info);
            return std::any_of(lines.begin(), lines.end(),
                [](const QString &line) { return line.startsWith(QLatin1String("New Player data found:")); });
        }));
        EXPECT_EQ(client.player().Frame, kFrame);
    }
    {
        // The same file and service name as before, but no address or password is entered: the
        // menu can only appear if the client signs in from what was saved.
        KeychainClient client(prefsFile, server.url(), device, QStringLiteral("felt-shop-test"));
        ASSERT_TRUE(client.pumpUntil([&] { return client.atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        EXPECT_EQ(client.player().Email, email);
        EXPECT_EQ(client.player().Frame, kFrame);
        EXPECT_EQ(frameShown(*client.menu().MenuTopAvatarItem), wornFrame);
    }
}

} // namespace
