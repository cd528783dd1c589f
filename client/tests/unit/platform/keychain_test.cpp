/*
 * Checks the keychain-backed store on a desktop where no keyring can be reached. Each operation
 * reports through a callback that arrives later from the Qt event loop, so the test counts
 * callbacks and spins the loop until the expected number is in.
 */
#include "platform/credential_store.h"
#include "platform/log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Runs the event loop until @p done holds or a generous time has passed.
bool waitFor(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // Tested before the loop is entered, so a condition that already holds returns at once. After
    // a timeout the function returns false and the caller's assertion fails.
    if (!done())
        loop.exec();
    return done();
}

TEST(KeychainCredentialStore, WithoutAKeyringRemembersNothingAndWarnsOnce)
{
    // No session bus: the state of a desktop without a keyring service.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/felt-test-bus");
    LogCapture capture;
    KeychainCredentialStore store("felt-test");
    int finished = 0;
    // Both results start with the opposite of what is expected, so a callback that never ran
    // cannot pass for a failed write or an empty read.
    bool wrote = true;
    std::optional<QString> readBack = QString("untouched");
    store.write("logEmail", "a@b.c", [&](bool ok) {
        wrote = ok;
        ++finished;
    });
    store.write("logPassword", "secret", [&](bool) { ++finished; });
    EXPECT_EQ(finished, 0) << "callbacks never run inside the call";
    ASSERT_TRUE(waitFor([&] { return finished == 2; }));
    store.read("logEmail", [&](std::optional<QString> v) {
        readBack = std::move(v);
        ++finished;
    });
    store.remove("logEmail", [&](bool) { ++finished; });
    EXPECT_EQ(finished, 2);
    ASSERT_TRUE(waitFor([&] { return finished == 4; }));

    EXPECT_FALSE(wrote);
    EXPECT_FALSE(readBack.has_value());
    EXPECT_FALSE(store.available());
    // Four operations failed, yet only one line may be logged.
    const QStringList warnings = capture.lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].startsWith("Credential store: no keyring service is reachable"));
}

} // namespace
