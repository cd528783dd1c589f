/*
 * Drives the client's drawn account screens through taps and key clicks, then checks both the
 * controller's state and what the layout shows. Each test starts at the login form with no
 * remembered player. One test stays there and exercises the checks of the two email windows, while
 * the other registers as a guest, feeds in a server reply and walks through the panels opened from
 * the menu. Both end by requiring that the layout produced no QML warnings along the way.
 */
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "controls/label.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "ui_stage.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QTest>
#include <string_view>

namespace {

// The reply that signIn() feeds in. The menu and profile checks compare against its Name, so
// change them together.
constexpr const char *kYes = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":1234567,"Level":3,"Xp":120,"Vip":"","Id":42,"Avatar":5,"Frame":3,"Password":"token-42"})";

/// The whole client's layout (Main.qml) on the controller with a fake connection, driven
/// by presses and typing on the drawn controls.
class AccountScreens : public UiStage
{
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        // A failed ASSERT inside a helper returns only from that helper; this wrapper makes it end
        // the set-up as well.
        ASSERT_NO_FATAL_FAILURE(startToLogin());
        ASSERT_FALSE(manager->loadingScreenManager()->shown()) << "no remembered player: the form is usable";
    }

    /// Taps the field @p name and types @p text into it.
    void type(const char *name, const QString &text)
    {
        // The tap must come first: key clicks go to the window, which hands them to whichever item
        // has the focus.
        tap(name);
        // Only Latin-1 text can be typed this way, since toLatin1() gives 0 for any other
        // character.
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        qml.settle();
    }

    void signIn()
    {
        tap("guestButton");
        ASSERT_EQ(link->sentNamed(QStringLiteral("UserRegister")).size(), 1)
            << "the drawn Guest button registers";
        receive("VerifyUser", kYes);
        ASSERT_TRUE(manager->MenuScreen()->shown());
        hideDailyReward();
    }
};

TEST_F(AccountScreens, BothWindowsShowTheirChecksOnTheirMessageLines)
{
    shoot(QStringLiteral("login"));
    const QImage login = qml.grab();
    EXPECT_GT(QmlHarness::pixelsNear(login, QColor(0xff, 0xd7, 0x5e),
                  visibleItem("guestButton")->mapRectToScene(QRectF(0, 0, 400, 60)).toRect()),
        20)
        << "the Guest button is drawn in gold";

    tap("signInLink");
    ASSERT_TRUE(manager->loginEmailWindow()->shown());
    tap("signInSubmit");
    // Submitted before anything was typed, so this is the message for empty fields.
    EXPECT_EQ(visibleItem("signInMessage")->property("text").toString(), QStringLiteral("Invalid Password"));
    type("signInEmail", QStringLiteral("ada@example.com"));
    EXPECT_EQ(manager->loginEmailWindow()->loginEmailField->text(), QStringLiteral("ada@example.com"));
    shoot(QStringLiteral("login_sign_in_window"));
    tap("signInBack");
    EXPECT_FALSE(manager->loginEmailWindow()->shown());

    tap("createAccountLink");
    ASSERT_TRUE(manager->loginEmailCreateWindow()->shown());
    type("regEmailField", QStringLiteral("ada@example.com"));
    // Five letters, the same in both fields, so the length rule is what rejects the form and not a
    // mismatch.
    type("regPasswordField", QStringLiteral("short"));
    type("regRPasswordField", QStringLiteral("short"));
    tap("createAccountSubmit");
    EXPECT_EQ(visibleItem("createAccountMessage")->property("text").toString(),
        QStringLiteral("Password must be 8 character above"));
    // The refusal happens in the client: no registration was sent.
    EXPECT_TRUE(link->sentNamed(QStringLiteral("UserRegister")).isEmpty());
    shoot(QStringLiteral("login_create_account_window"));

    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(AccountScreens, MenuOpensTheProfileSettingsAndRulesPanels)
{
    signIn();
    MenuScreenManager &menu = *manager->menuScreenManager();
    EXPECT_EQ(visibleItem("topPlayerName")->property("text").toString(), QStringLiteral("Ada Lovelace"));
    // The balance is drawn where its node is, so coin flights land on it.
    const QQuickItem *balance = visibleItem("menuBalance");
    const QPointF centre = balance->mapToScene(QPointF(balance->width() / 2, balance->height() / 2));
    // Node positions count from the stage's centre with y upwards, scene positions from the top
    // left with y downwards. A node at (100, 50) is expected at (740, 310).
    EXPECT_EQ(centre,
        QPointF(640 + manager->chipsTxt()->position().x(), 360 - manager->chipsTxt()->position().y()));
    shoot(QStringLiteral("menu"));

    tap("profileButton");
    ASSERT_TRUE(menu.avaratPanel->shown());
    EXPECT_EQ(visibleItem("profileName")->property("text").toString(), QStringLiteral("Ada Lovelace"));
    shoot(QStringLiteral("menu_profile"));
    tap("profileClose");
    EXPECT_FALSE(menu.avaratPanel->shown());

    // Made on its first opening, the sheet still slides in from the right edge.
    const QList<QPointF> slide = qml.tracePositions(
        QStringLiteral("settingsSheet"), [&] { tap("settingsButton"); },
        [&] {
            // Looked up afresh on each call, because the sheet may not exist yet; null counts as
            // not open.
            const QQuickItem *open
                = QmlHarness::itemNamed(window->contentItem(), QStringLiteral("settingsSheet"));
            // At rest the sheet's right edge lies 16 short of the stage's 1280, at 1264.
            return open && open->mapToScene({ open->width(), 0 }).x() <= 1280 - 16;
        });
    SettingsPanelManager &settings = *manager->settingsPanelManager();
    ASSERT_TRUE(settings.animator()->flag(QStringLiteral("setting")));
    // This pointer is used again after the sheet closes, so the layout has to hide the item rather
    // than destroy it.
    QQuickItem *sheet = visibleItem("settingsSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_LE(sheet->mapToScene({ sheet->width(), 0 }).x(), 1280 - 16 + 0.5);
    ASSERT_FALSE(slide.isEmpty());
    EXPECT_GT(slide.first().x(), slide.last().x() + 100) << "drawn first well right of its place";
    shoot(QStringLiteral("menu_settings"));

    tap("rulesButton");
    ASSERT_TRUE(settings.rulesPanel->shown());
    EXPECT_FALSE(settings.animator()->flag(QStringLiteral("setting")));
    // Closing is a slide too: wait until the left edge has passed 1280 before checking visibility.
    settleUntil([&] { return sheet->mapToScene({ 0, 0 }).x() >= 1280; });
    EXPECT_FALSE(sheet->isVisible()) << "the closed sheet is out of the way of touch and Tab";
    shoot(QStringLiteral("menu_rules"));

    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
