#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "controller_fixture.h"
#include "controls/label.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "qml_harness.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QTest>
#include <string_view>

namespace {

constexpr const char *kYes = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":1234567,"Level":3,"Xp":120,"Vip":"","Id":42,"Avatar":5,"Frame":3,"Password":"token-42"})";

/// The whole client's layout (Main.qml) on the controller with a fake connection, driven
/// by presses and typing on the drawn controls.
class AccountScreens : public ControllerFixture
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
        ASSERT_FALSE(manager->loadingScreenManager()->shown()) << "no remembered player: the form is usable";
    }

    void receive(const char *name, const char *json)
    {
        link->fireEvent(QString::fromUtf8(name), QString::fromUtf8(json));
        loop.step(0.125);
        credentials.runPending();
        qml.settle();
    }

    /// The visible QML item named @p name; fails the test when there is none.
    QQuickItem *item(const char *name)
    {
        const QList<QQuickItem *> found = QmlHarness::itemsNamed(window->contentItem(), QLatin1String(name));
        for (QQuickItem *candidate : found)
            if (candidate->isVisible())
                return candidate;
        ADD_FAILURE() << "no visible item " << name;
        return nullptr;
    }

    void tap(const char *name)
    {
        QQuickItem *target = item(name);
        if (!target)
            return;
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        loop.step(0.125);
        qml.settle();
    }

    /// Taps the field @p name and types @p text into it.
    void type(const char *name, const QString &text)
    {
        tap(name);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        qml.settle();
    }

    /// Waits for the layout's own animations (a sliding panel) to come to rest at @p done.
    void settleUntil(const std::function<bool()> &done)
    {
        EXPECT_TRUE(QTest::qWaitFor(done, 3000));
        qml.settle();
    }

    /// Saves the window as @p name at the stage's size and as @p name_1080 at 1920×1080, and
    /// checks that the grab has the window's size.
    void shoot(const QString &name)
    {
        EXPECT_EQ(qml.saveScreenshotsAtBothSizes(name).size(), 2) << "both grabs have their sizes";
    }

    void signIn()
    {
        tap("guestButton");
        ASSERT_EQ(link->sentNamed(QStringLiteral("UserRegister")).size(), 1)
            << "the drawn Guest button registers";
        receive("VerifyUser", kYes);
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

    std::unique_ptr<QmlHarness> qmlHarness = std::make_unique<QmlHarness>();
    QmlHarness &qml = *qmlHarness;
    QQuickWindow *window = nullptr;
};

TEST_F(AccountScreens, BothWindowsShowTheirChecksOnTheirMessageLines)
{
    shoot(QStringLiteral("login"));
    const QImage login = qml.grab();
    EXPECT_GT(QmlHarness::pixelsNear(login, QColor(0xff, 0xd7, 0x5e),
                  item("guestButton")->mapRectToScene(QRectF(0, 0, 400, 60)).toRect()),
        20)
        << "the Guest button is drawn in gold";

    tap("signInLink");
    ASSERT_TRUE(manager->loginEmailWindow()->shown());
    tap("signInSubmit");
    EXPECT_EQ(item("signInMessage")->property("text").toString(), QStringLiteral("Invalid Password"));
    type("signInEmail", QStringLiteral("ada@example.com"));
    EXPECT_EQ(manager->loginEmailWindow()->loginEmailField->text(), QStringLiteral("ada@example.com"));
    shoot(QStringLiteral("login_sign_in_window"));
    tap("signInBack");
    EXPECT_FALSE(manager->loginEmailWindow()->shown());

    tap("createAccountLink");
    ASSERT_TRUE(manager->loginEmailCreateWindow()->shown());
    type("regEmailField", QStringLiteral("ada@example.com"));
    type("regPasswordField", QStringLiteral("short"));
    type("regRPasswordField", QStringLiteral("short"));
    tap("createAccountSubmit");
    EXPECT_EQ(item("createAccountMessage")->property("text").toString(),
        QStringLiteral("Password must be 8 character above"));
    EXPECT_TRUE(link->sentNamed(QStringLiteral("UserRegister")).isEmpty());
    shoot(QStringLiteral("login_create_account_window"));

    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(AccountScreens, MenuOpensTheProfileSettingsAndRulesPanels)
{
    signIn();
    MenuScreenManager &menu = *manager->menuScreenManager();
    EXPECT_EQ(item("topPlayerName")->property("text").toString(), QStringLiteral("Ada Lovelace"));
    // The balance is drawn where its node is, so coin flights land on it.
    const QQuickItem *balance = item("menuBalance");
    const QPointF centre = balance->mapToScene(QPointF(balance->width() / 2, balance->height() / 2));
    EXPECT_EQ(centre,
        QPointF(640 + manager->chipsTxt()->position().x(), 360 - manager->chipsTxt()->position().y()));
    shoot(QStringLiteral("menu"));

    tap("profileButton");
    ASSERT_TRUE(menu.avaratPanel->shown());
    EXPECT_EQ(item("profileName")->property("text").toString(), QStringLiteral("Ada Lovelace"));
    shoot(QStringLiteral("menu_profile"));
    tap("profileClose");
    EXPECT_FALSE(menu.avaratPanel->shown());

    // Made on its first opening, the sheet still slides in from the right edge.
    const QList<QPointF> slide = qml.tracePositions(
        QStringLiteral("settingsSheet"), [&] { tap("settingsButton"); },
        [&] {
            const QQuickItem *open
                = QmlHarness::itemNamed(window->contentItem(), QStringLiteral("settingsSheet"));
            return open && open->mapToScene({ open->width(), 0 }).x() <= 1280 - 16;
        });
    SettingsPanelManager &settings = *manager->settingsPanelManager();
    ASSERT_TRUE(settings.animator()->flag(QStringLiteral("setting")));
    QQuickItem *sheet = item("settingsSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_LE(sheet->mapToScene({ sheet->width(), 0 }).x(), 1280 - 16 + 0.5);
    ASSERT_FALSE(slide.isEmpty());
    EXPECT_GT(slide.first().x(), slide.last().x() + 100) << "drawn first well right of its place";
    shoot(QStringLiteral("menu_settings"));

    tap("rulesButton");
    ASSERT_TRUE(settings.rulesPanel->shown());
    EXPECT_FALSE(settings.animator()->flag(QStringLiteral("setting")));
    settleUntil([&] { return sheet->mapToScene({ 0, 0 }).x() >= 1280; });
    EXPECT_FALSE(sheet->isVisible()) << "the closed sheet is out of the way of touch and Tab";
    shoot(QStringLiteral("menu_rules"));

    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
