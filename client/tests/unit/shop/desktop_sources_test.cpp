/*
 * Runs the desktop camera and gallery classes on the machine at hand and checks what they report
 * when it lacks a camera or a file chooser. Each test probes the machine first and skips itself
 * when the device or chooser exists.
 */
#include "platform/desktop_picture_sources.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Whatever the machine lacks, the caller always hears back, so no panel waits forever.

TEST(DesktopCamera, WithoutACameraSaysDeniedAndCallsBackWithNoPath)
{
    DesktopCameraCapture camera;
    if (camera.hasCamera())
        GTEST_SKIP() << "this machine has a camera";
    // An optional tells a call with an empty path from no call at all: an unset value would not
    // equal QString().
    std::optional<QString> path;
    EXPECT_EQ(camera.takePicture(512, [&path](const QString &p) { path = p; }), MediaPermission::Denied);
    EXPECT_EQ(path, QString());
}

TEST(DesktopGallery, WithoutAnyChooserSaysDeniedAndThatThereIsNoChooser)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // interface() is null on an unconnected bus, hence the checks in this order.
    const bool portal = bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
    if (portal || !QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty()
        || !QStandardPaths::findExecutable(QStringLiteral("kdialog")).isEmpty())
        GTEST_SKIP() << "this desktop has a file chooser";
    DesktopGalleryPicker gallery;
    std::optional<QString> path;
    int noChooser = 0;
    EXPECT_EQ(gallery.pickImage(
                  QStringLiteral("Choose a picture"), QStringLiteral("image/png"),
                  [&path](const QString &p) { path = p; }, [&noChooser] { ++noChooser; }),
        MediaPermission::Denied);
    EXPECT_EQ(noChooser, 1);
    EXPECT_FALSE(path.has_value()) << "no chooser is not a cancel";
}

} // namespace
