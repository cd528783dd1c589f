// The same cases against two Socket.IO server implementations: npm's socket.io (the one our
// own server uses) and python-socketio, so that the client is not shaped by one server's
// habits (python-socketio, for one, leaves the WebSocket open after its DISCONNECT packet
// and escapes non-ASCII text).
#include "fixture_server.h"
#include "net/socket_io_client.h"
#include "platform/random.h"
#include "socket_recorder.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

class ServersTest : public testing::TestWithParam<ServerKind>
{
protected:
    void startServer(QStringList arguments = {})
    {
        server = std::make_unique<FixtureServer>(std::move(arguments), GetParam());
        ASSERT_TRUE(server->start()) << qPrintable(server->errors());
    }

    /// Short delays so that reconnection cases finish quickly.
    [[nodiscard]] SocketOptions options() const
    {
        SocketOptions o;
        o.url = server->url();
        o.reconnectionDelay = 0.005;
        o.reconnectionDelayMax = 0.02;
        o.timeout = 5.0;
        return o;
    }

    void connectAndWait(SocketOptions o)
    {
        client = std::make_unique<SocketIOClient>(std::move(o), &random);
        client->setCallbacks(recorder.callbacks());
        client->connect();
        ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 1)) << qPrintable(trace());
    }

    /// The session works: an event sent now is answered.
    void expectEcho(const QString &text)
    {
        const qsizetype before = recorder.count(QStringLiteral("event:Echo:"));
        client->emit(QStringLiteral("Echo"), text);
        ASSERT_TRUE(recorder.waitForCount(QStringLiteral("event:Echo:"), before + 1)) << qPrintable(trace());
        EXPECT_EQ(recorder.lines(QStringLiteral("event:Echo:")).last(),
            QStringLiteral("event:Echo:[\"%1\"]").arg(text));
    }

    [[nodiscard]] QString trace() const { return recorder.lines().join(u'\n'); }

    SeededRandom random { 7 };
    SocketRecorder recorder;
    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<SocketIOClient> client;
};

/// The lines a session that ends @p ends times and is resumed each time leaves, when every
/// attempt succeeds: the attempt numbers are given in order.
QStringList resumedSessions(const QString &reason, const QList<int> &attempts)
{
    QStringList lines { QStringLiteral("connected") };
    for (const int n : attempts)
        lines << QStringLiteral("disconnected:") + reason << QStringLiteral("attempt:%1").arg(n)
              << QStringLiteral("connected");
    return lines;
}

} // namespace

TEST_P(ServersTest, ConnectsAndExchangesEvents)
{
    startServer();
    connectAndWait(options());
    EXPECT_TRUE(server->waitForLine(QStringLiteral("connection /")));
    EXPECT_EQ(client->state(), SocketState::Connected);
    expectEcho(QStringLiteral("hello"));
    EXPECT_FALSE(recorder.calledOnTestThread());
}

TEST_P(ServersTest, AnsweredPingsKeepTheSessionUpForManyPingTimeouts)
{
    // 100 ms between pings and 100 ms to answer: eight answered pings outlast the time after
    // which either side would give up on a silent peer several times over.
    startServer({ QStringLiteral("--ping-interval"), QStringLiteral("100"), QStringLiteral("--ping-timeout"),
        QStringLiteral("100"), QStringLiteral("--announce-pongs") });
    connectAndWait(options());
    EXPECT_TRUE(recorder.waitUntil([&] {
        return recorder.lines().contains(QStringLiteral("event:Pong:[8]"));
    })) << qPrintable(trace());
    EXPECT_EQ(recorder.count(QStringLiteral("disconnected:")), 0);
    EXPECT_EQ(recorder.count(QStringLiteral("error:")), 0);
}

TEST_P(ServersTest, ReceivedEventsArriveWithTheirArguments)
{
    startServer();
    connectAndWait(options());
    struct Case
    {
        const char *name;
        const char *arguments;
    };
    // Compared as JSON values: each server may escape text differently.
    const Case cases[] = {
        { "TableState", R"([{"Seat":1,"Amount":500,"Name":"Zoë ♠"}])" },
        { "Notice", R"(["Welcome back, é ♠ \"quoted\""])" },
        { "Mixed", R"(["a",2,null,true,[1,{"b":"c"}]])" },
        { "Bare", R"([])" },
        // A name the application has never heard of is passed on like any other.
        { "NoSuchEventAnywhere", R"([{"x":1}])" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QString arguments = QString::fromUtf8(c.arguments);
        client->emit(
            QStringLiteral("EmitBack"), QStringLiteral(R"({"name":"%1","args":%2})").arg(name, arguments));
        const QString payload = recorder.waitForEvent(name);
        ASSERT_FALSE(payload.isEmpty()) << qPrintable(trace());
        EXPECT_EQ(QJsonDocument::fromJson(payload.toUtf8()), QJsonDocument::fromJson(arguments.toUtf8()))
            << qPrintable(payload);
    }
    expectEcho(QStringLiteral("still here"));
}

TEST_P(ServersTest, ServerDisconnectIsFollowedByReconnection)
{
    startServer();
    connectAndWait(options());
    client->emit(QStringLiteral("Kick"));
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 2)) << qPrintable(trace());
    EXPECT_EQ(recorder.lines(), resumedSessions(QStringLiteral("io server disconnect"), { 1 }));
    expectEcho(QStringLiteral("back"));
}

TEST_P(ServersTest, ServerGoneIsFollowedByReconnection)
{
    startServer();
    // Delays long enough for ten attempts to outlast the server's restart.
    SocketOptions o = options();
    o.reconnectionDelay = 0.1;
    o.reconnectionDelayMax = 0.5;
    connectAndWait(o);
    server->kill();
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("attempt:"), 2)) << qPrintable(trace());
    ASSERT_TRUE(server->start()) << qPrintable(server->errors());
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 2)) << qPrintable(trace());

    const QStringList lines = recorder.lines();
    EXPECT_EQ(lines.value(1), u"disconnected:transport close");
    const QStringList attempts = recorder.lines(QStringLiteral("attempt:"));
    for (qsizetype i = 0; i < attempts.size(); ++i)
        EXPECT_EQ(attempts[i], QStringLiteral("attempt:%1").arg(i + 1));
    // Every attempt but the last failed and said so; the last one connected.
    EXPECT_EQ(recorder.count(QStringLiteral("error:")), attempts.size() - 1);
    EXPECT_EQ(lines.last(), u"connected");
    expectEcho(QStringLiteral("again"));
}

TEST_P(ServersTest, ServerThatEndsEverySessionAtOnceMeetsTheAttemptLimit)
{
    startServer({ QStringLiteral("--kick-after"), QStringLiteral("0") });
    connectAndWait(options());
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("failed"), 1)) << qPrintable(trace());

    QStringList expected
        = resumedSessions(QStringLiteral("io server disconnect"), { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    expected << QStringLiteral("disconnected:io server disconnect") << QStringLiteral("failed");
    EXPECT_EQ(recorder.lines(), expected);
    EXPECT_EQ(client->state(), SocketState::Closed);
}

TEST_P(ServersTest, OnlyASessionThatLastedStartsTheAttemptCountAgain)
{
    struct Case
    {
        double resetAfter;
        QList<int> attempts;
    };
    // Every session lasts about 300 ms.
    const Case cases[] = {
        { 0.05, { 1, 1, 1 } },
        { 30.0, { 1, 2, 3 } },
    };
    startServer({ QStringLiteral("--kick-after"), QStringLiteral("300") });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.resetAfter);
        recorder.clear();
        SocketOptions o = options();
        o.reconnectionResetAfter = c.resetAfter;
        connectAndWait(o);
        ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 4)) << qPrintable(trace());
        client.reset();
        const QStringList expected = resumedSessions(QStringLiteral("io server disconnect"), c.attempts);
        // The fourth session may have ended too before the client went.
        EXPECT_EQ(recorder.lines().mid(0, expected.size()), expected);
    }
}

TEST_P(ServersTest, ClientDisconnectStaysClosed)
{
    startServer();
    connectAndWait(options());
    bool done = false;
    QString closeError = QStringLiteral("not reported");
    client->disconnect([&](const QString &error) {
        closeError = error;
        done = true;
    });
    ASSERT_TRUE(recorder.waitUntil([&] { return done; }));
    EXPECT_TRUE(closeError.isEmpty())
        << "the server finished the closing handshake: " << closeError.toStdString();
    // Closed rather than Reconnecting: no attempt is scheduled.
    EXPECT_EQ(client->state(), SocketState::Closed);
    EXPECT_EQ(recorder.lines(),
        (QStringList { QStringLiteral("connected"), QStringLiteral("disconnected:io client disconnect") }));
}

INSTANTIATE_TEST_SUITE_P(BothServers, ServersTest, testing::Values(ServerKind::Node, ServerKind::Python),
    [](const testing::TestParamInfo<ServerKind> &info) {
        return info.param == ServerKind::Node ? "NodeSocketIO" : "PythonSocketIO";
    });
