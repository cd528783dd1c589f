/*
 * Follows the start of the client on stepped time and judges each stage by counting pixels near a
 * known colour in a grabbed image. Checks fall at 0, 3, 6.5 and 10.5 seconds: logo still faded
 * out, logo visible, splash bar filling, then the loading overlay. The stages run in sequence, so
 * changing one step shifts all the later ones.
 */
#include "controller_fixture.h"
#include "controls/label.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "qml_harness.h"

#include <QFileInfo>

namespace {

class Shell : public ControllerFixture
{
};

TEST_F(Shell, SplashFadesTheLogoInShowsItsProgressThenTheLoginWithTheLoadingOverlay)
{
    QmlHarness qml;
    manager->Start();
    ASSERT_NE(qml.load(QStringLiteral("Main.qml")), nullptr);
    const QColor logoGold(0xf5, 0xc8, 0x42);

    const QImage start = qml.grab();
    ASSERT_FALSE(start.isNull());
    EXPECT_EQ(start.size(), QSize(1280, 720));
    // Near means within a tolerance of 60, and a few stray matches are allowed, so smoothing at
    // edges does not decide the result.
    EXPECT_LT(QmlHarness::pixelsNear(start, logoGold, {}, 60), 20) << "the logo starts faded out";

    stepFor(3.0);
    const QImage brand = qml.grab();
    EXPECT_GT(QmlHarness::pixelsNear(brand, logoGold, {}, 60), 50) << "the golden logo has faded in";
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("splash"))));

    stepFor(3.5); // the progress part, its bar moving towards 10
    SplashScreenManager &splash = *manager->splashScreenManager();
    ASSERT_TRUE(splash.LoadingSplashScreen->shown());
    EXPECT_EQ(splash.loadingTxt->text(), QStringLiteral("Loading..."));
    const QImage progress = qml.grab();
    EXPECT_GT(QmlHarness::pixelsNear(progress, QColor(0xe0, 0xb6, 0x4a), QRect(380, 380, 520, 200), 60), 2)
        << "the splash bar has begun to fill";
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("splash_progress"))));

    stepFor(3.5);
    // The steps so far add up to 3 + 3.5 + 3.5 = 10 seconds; this half second gives the new bar
    // time to show some fill.
    stepFor(0.5); // the overlay's bar moves towards 10 over a second
    ASSERT_TRUE(manager->loadingScreenManager()->shown());
    const QImage login = qml.grab();
    EXPECT_GT(QmlHarness::pixelsNear(login, QColor(0xe0, 0xb6, 0x4a), {}, 60), 2)
        << "the progress bar has begun to fill";
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("login_connecting"))));

    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
