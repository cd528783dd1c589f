#include <QGuiApplication>
#include <gtest/gtest.h>

// UI tests need a QGuiApplication; they run on the offscreen platform unless their runner
// asks for a real window (FELT_TEST_PLATFORM=xcb under a virtual display).
int main(int argc, char **argv)
{
    const QByteArray platform = qgetenv("FELT_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
