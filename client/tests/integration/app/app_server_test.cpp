#include "child_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The client waits 10 s on its splash screen before it connects.
constexpr int connectTimeoutMs = 30000;

std::unique_ptr<ChildProcess> startServer(const QString &port)
{
    return std::make_unique<ChildProcess>(QStringLiteral("node"),
        QStringList { QStringLiteral(FELT_SERVER_MAIN), QStringLiteral("--port"), port,
            QStringLiteral("--memory"), QStringLiteral("--bots"), QStringLiteral("0") });
}

TEST(AppAgainstServer, ConnectsAsksForAppInfoAndReconnectsAfterARestart)
{
    auto server = startServer(QStringLiteral("0"));
    ASSERT_TRUE(server->started());
    const QRegularExpressionMatch listening = server->waitForMatch(
        QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)")), 20000);
    ASSERT_TRUE(listening.hasMatch()) << server->lines().join(u'\n').toStdString();
    const QString port = listening.captured(1);
    const QString address = QStringLiteral("ws://127.0.0.1:") + port;

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // Under LeakSanitizer the excuses for Qt Quick's image caches (scripts/lsan.supp) only
    // match with full stacks through Qt's own frames; other builds ignore both variables.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
    env.insert(QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=" FELT_LSAN_SUPPRESSIONS ":print_suppressions=0"));
    ChildProcess felt(QStringLiteral(FELT_BINARY), { QStringLiteral("--server"), address }, env);
    ASSERT_TRUE(felt.started());

    const auto dump = [&felt] { return felt.lines().join(u'\n').toStdString(); };
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("Connecting to: ") + address, connectTimeoutMs).isEmpty())
        << dump();
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("Connected to server"), connectTimeoutMs).isEmpty())
        << dump();
    // The server's version, then the client's.
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("AppInfo Found: 1.0.0"), connectTimeoutMs).isEmpty())
        << dump();
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("AppInfo Found: 1.0.0"), connectTimeoutMs).isEmpty())
        << dump();
    EXPECT_FALSE(server->waitForLine(QStringLiteral("AppInfo"), 5000).isEmpty());

    // The server goes away and comes back on the same port: the client reconnects on its own
    // and asks for the application information again.
    EXPECT_EQ(server->terminate(), 0);
    server.reset();
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("Socket disconnected: "), connectTimeoutMs).isEmpty())
        << dump();
    server = startServer(port);
    ASSERT_FALSE(server->waitForLine(QStringLiteral("listening on"), 20000).isEmpty());
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("Connected to server"), connectTimeoutMs).isEmpty())
        << dump();
    EXPECT_FALSE(server->waitForLine(QStringLiteral("AppInfo"), 10000).isEmpty());
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("AppInfo Found: 1.0.0"), connectTimeoutMs).isEmpty())
        << dump();
    EXPECT_FALSE(felt.waitForLine(QStringLiteral("AppInfo Found: 1.0.0"), connectTimeoutMs).isEmpty())
        << dump();
    EXPECT_EQ(felt.count(QStringLiteral("[SEND] - Event: AppInfo")), 2);

    // SIGTERM ends the client cleanly: the connection is closed and the exit status is 0.
    EXPECT_EQ(felt.terminate(), 0) << dump();
    EXPECT_EQ(server->terminate(), 0);
}

} // namespace
