#include "controller_fixture.h"
#include "controls/label.h"
#include "core/loading_screen_manager.h"
#include "qml_harness.h"

#include <QFileInfo>

namespace {

class Shell : public ControllerFixture
{
};

TEST_F(Shell, SplashThenLoginWithTheLoadingOverlay)
{
    QmlHarness qml;
    manager->Start();
    ASSERT_NE(qml.load(QStringLiteral("Main.qml")), nullptr);

    const QImage splash = qml.grab();
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splash.size(), QSize(1280, 720));
    EXPECT_GT(QmlHarness::pixelsNear(splash, QColor(0xf5, 0xc8, 0x42), {}, 60), 50)
        << "the golden logo is drawn";
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("splash"))));

    stepFor(10.0);
    stepFor(0.5); // the overlay's bar moves towards 10 over a second
    ASSERT_TRUE(manager->loadingScreenManager()->shown());
    const QImage login = qml.grab();
    EXPECT_GT(QmlHarness::pixelsNear(login, QColor(0xe0, 0xb6, 0x4a), {}, 60), 2)
        << "the progress bar has begun to fill";
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("login_connecting"))));

    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
