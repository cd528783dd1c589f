#include "platform/desktop_picture_sources.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

/// A desktop portal's file chooser on a connection of its own: it notes each request and
/// answers it when the test says so, on the request object the caller named.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    explicit FakePortal(QDBusConnection bus)
        : bus_(std::move(bus))
    {
        // The object goes on the bus before the service name, so that whoever sees the name can
        // already call the chooser.
        bus_.registerObject(
            QStringLiteral("/org/freedesktop/portal/desktop"), this, QDBusConnection::ExportAllSlots);
        bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    // Answers the latest request only, because requestPath is overwritten by each accepted
    // OpenFile. It must not be called before a request has come in, as the signal needs a valid
    // path.
    void answer(uint response, const QStringList &uris)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // The argument order and types are the portal's Response signature: an unsigned code, then
        // a map of results. In these tests 0 stands for a choice made and 1 for a cancel.
        signal << response << QVariantMap { { QStringLiteral("uris"), uris } };
        bus_.send(signal);
    }

    QString title;
    QString requestPath;
    int requests = 0;
    /// Answers as a portal without a file chooser behind it does.
    bool refuse = false;

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString &, const QString &chooserTitle, const QVariantMap &options)
    {
        ++requests;
        if (refuse) {
            // Once an error reply is sent, Qt ignores the slot's return value, so the empty path
            // below never reaches the caller. Title and requestPath keep their old values, though
            // the request was counted.
            sendErrorReply(QDBusError::UnknownInterface, QStringLiteral("no file chooser here"));
            return {};
        }
        title = chooserTitle;
        // Builds the path by the portal's convention, which lets a caller subscribe before the
        // reply arrives. The sender ":1.42" loses its colon and becomes "1_42", so with the token
        // "t7" the path ends in request/1_42/t7.
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                          .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        return QDBusObjectPath(requestPath);
    }

private:
    QDBusConnection bus_;
};

bool pumpUntil(const std::function<bool()> &done)
{
    // The limit is ten seconds for the whole wait. The condition is tested before the deadline, so
    // a result that arrives in the last round still counts.
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // A short nested loop of 5 ms delivers the D-Bus traffic for both the portal and the
        // picker, then lets the condition be tested again.
        QEventLoop events;
        QTimer::singleShot(5, &events, &QEventLoop::quit);
        events.exec();
    }
    return true;
}

struct PortalChooser : ::testing::Test
{
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so without a bus no test
        // waits for requests that cannot come.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "the test runs on a private session bus";
        ASSERT_TRUE(pumpUntil([] {
            // Asked through the default session connection, not the portal's own, so the answer is
            // what other clients of the bus see.
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                QStringLiteral("org.freedesktop.portal.Desktop"));
        }));
    }

    // A separate named connection makes the portal a bus peer in its own right, with its own
    // unique name, instead of sharing the default session connection.
    FakePortal portal { QDBusConnection::connectToBus(
        QDBusConnection::SessionBus, QStringLiteral("fake-portal")) };
    DesktopGalleryPicker gallery;
};

TEST_F(PortalChooser, AChosenFileComesBackAsItsLocalPath)
{
    std::optional<QString> path;
    EXPECT_EQ(gallery.pickImage(
                  QStringLiteral("Select a PNG image"), QStringLiteral("image/png"),
                  [&path](const QString &p) { path = p; }, [] { ADD_FAILURE() << "a chooser is there"; }),
        MediaPermission::Granted);
    ASSERT_TRUE(pumpUntil([this] { return !portal.requestPath.isEmpty(); }));
    EXPECT_EQ(portal.title, QStringLiteral("Select a PNG image"));
    // Granted came back at once, but the path must wait for the Response signal, which has not
    // been sent yet.
    EXPECT_FALSE(path.has_value());
    portal.answer(0, { QUrl::fromLocalFile(QStringLiteral("/tmp/photo one.png")).toString() });
    ASSERT_TRUE(pumpUntil([&path] { return path.has_value(); }));
    EXPECT_EQ(*path, QStringLiteral("/tmp/photo one.png"));
}

TEST_F(PortalChooser, ACancelOrANonLocalAnswerGivesNoPath)
{
    // Each pair has one thing wrong: the first carries a usable local file with a cancel code, the
    // second a success code with a URI that is not a local file.
    for (const auto &[response, uri] : { std::pair { 1U, QStringLiteral("file:///tmp/a.png") },
             std::pair { 0U, QStringLiteral("https://x/a.png") } }) {
        SCOPED_TRACE(uri.toStdString());
        // Without this the wait below would be met by the previous round's path, and the answer
        // would go to a finished request.
        portal.requestPath.clear();
        std::optional<QString> path;
        gallery.pickImage(
            QStringLiteral("t"), QStringLiteral("image/png"), [&path](const QString &p) { path = p; }, {});
        ASSERT_TRUE(pumpUntil([this] { return !portal.requestPath.isEmpty(); }));
        portal.answer(response, { uri });
        ASSERT_TRUE(pumpUntil([&path] { return path.has_value(); }));
        // The optional tells a callback with an empty path apart from no callback at all; the
        // picker has to report the end of the pick in both cases.
        EXPECT_EQ(*path, QString());
    }
}

TEST_F(PortalChooser, ANewRequestReplacesOneThePortalNeverAnswered)
{
    int first = 0;
    gallery.pickImage(
        QStringLiteral("t"), QStringLiteral("image/png"), [&first](const QString &) { ++first; }, {});
    ASSERT_TRUE(pumpUntil([this] { return portal.requests == 1 && !portal.requestPath.isEmpty(); }));
    const QString abandoned = portal.requestPath;
    std::optional<QString> path;
    gallery.pickImage(
        QStringLiteral("t"), QStringLiteral("image/png"), [&path](const QString &p) { path = p; }, {});
    // The count shows that a second call arrived, and the changed path that it has a token of its
    // own. Only then does answer() address the new request.
    ASSERT_TRUE(pumpUntil([&] { return portal.requests == 2 && portal.requestPath != abandoned; }));
    portal.answer(0, { QUrl::fromLocalFile(QStringLiteral("/tmp/b.png")).toString() });
    ASSERT_TRUE(pumpUntil([&path] { return path.has_value(); }));
    EXPECT_EQ(*path, QStringLiteral("/tmp/b.png"));
    EXPECT_EQ(first, 0) << "the replaced request's callback never runs";
}

TEST_F(PortalChooser, APortalWithoutAFileChooserEndsInNoChooser)
{
    // With either program installed the picker could open a real dialog and the no-chooser
    // callback would not be reached.
    if (!QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty()
        || !QStandardPaths::findExecutable(QStringLiteral("kdialog")).isEmpty())
        GTEST_SKIP() << "a chooser program would be the fallback here";
    portal.refuse = true;
    bool told = false;
    // Still Granted, since the refusal is only known once the portal's error reply arrives; it is
    // then reported through the second callback.
    EXPECT_EQ(gallery.pickImage(
                  QStringLiteral("t"), QStringLiteral("image/png"),
                  [](const QString &) { ADD_FAILURE() << "no path can come"; }, [&told] { told = true; }),
        MediaPermission::Granted);
    ASSERT_TRUE(pumpUntil([&told] { return told; }));
}

} // namespace

#include "portal_chooser_test.moc"
