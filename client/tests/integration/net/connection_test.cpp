/*
 * Runs a real client against a Socket.IO server in a child process and compares what both sides
 * saw. The recorder turns the client's callbacks into text lines, while the server's view comes
 * from its printed lines or from the RawLog event. A test that uses the server starts it before
 * building options, because the URL needs the port learned at start, and then waits for recorder
 * or server lines instead of sleeping. Recorded lines pile up over the whole test, so a second
 * connection is awaited as count 2.
 */
#include "fixture_server.h"
#include "net/socket_io_client.h"
#include "platform/log.h"
#include "platform/random.h"
#include "socket_recorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

/// Short delays so that reconnection tests finish quickly.
SocketOptions fastOptions(const QUrl &url)
{
    SocketOptions options;
    options.url = url;
    options.reconnectionDelay = 0.02;
    options.reconnectionDelayMax = 0.1;
    options.timeout = 2.0;
    return options;
}

class SocketClientTest : public testing::Test
{
protected:
    void startServer(QStringList arguments = {})
    {
        // ASSERT_TRUE returns without a value on failure, so helpers that use it must return void.
        server = std::make_unique<FixtureServer>(std::move(arguments));
        ASSERT_TRUE(server->start()) << qPrintable(server->errors());
    }

    void connectClient(SocketOptions options)
    {
        client = std::make_unique<SocketIOClient>(std::move(options), &random);
        // Callbacks are set before connect(), so that even the first line of an attempt is
        // recorded.
        client->setCallbacks(recorder.callbacks());
        client->connect();
    }

    void connectAndWait(SocketOptions options)
    {
        connectClient(std::move(options));
        ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 1))
            << qPrintable(recorder.lines().join(u'\n'));
    }

    /// The frames the server has received so far, as sent.
    QStringList serverRawLog()
    {
        // The count taken before the request is also the index of its answer: with two earlier
        // answers, the new one is answers[2]. If none comes in time, the list stays that short and
        // the result is empty.
        const qsizetype before = recorder.count(QStringLiteral("event:RawLog:"));
        client->emit(QStringLiteral("RawLog"));
        recorder.waitForCount(QStringLiteral("event:RawLog:"), before + 1);
        const QStringList answers = recorder.lines(QStringLiteral("event:RawLog:"));
        if (answers.size() <= before)
            return {};
        // Skips the 13 characters of "event:RawLog:". What remains is the argument array, whose
        // first element is itself the array of frames, hence at(0).
        const QString payload = answers[before].sliced(13);
        QStringList frames;
        for (const auto v : QJsonDocument::fromJson(payload.toUtf8()).array().at(0).toArray())
            frames.append(v.toString());
        return frames;
    }

    // Declared before the client, which is given its address: members are destroyed in reverse
    // order, so the client goes first. The same order keeps the recorder alive for the callbacks
    // that point to it.
    SeededRandom random { 42 };
    SocketRecorder recorder;
    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<SocketIOClient> client;
};

} // namespace

TEST_F(SocketClientTest, ConnectsAndSendsEventsInTheirExactWireForm)
{
    startServer();
    connectAndWait(fastOptions(server->url()));
    EXPECT_EQ(client->state(), SocketState::Connected);

    // The payload travels as a JSON string, not as a nested object, so its quotes must appear
    // escaped in the frame.
    client->emit(QStringLiteral("AppInfo"), QStringLiteral(R"({"S":null})"));
    client->emit(QStringLiteral("StartGame"));
    client->emit(QStringLiteral("Chat"), QStringLiteral("é ♠ \"quoted\" \\ \n"));
    // Frame 40 joins the namespace and 42 carries an event. The last entry is the request that
    // serverRawLog() itself sends, so the server logs a frame before answering it.
    const QStringList expected {
        QStringLiteral("40"),
        QStringLiteral(R"(42["AppInfo","{\"S\":null}"])"),
        QStringLiteral(R"(42["StartGame"])"),
        QStringLiteral(R"(42["Chat","é ♠ \"quoted\" \\ \n"])"),
        QStringLiteral(R"(42["RawLog"])"),
    };
    EXPECT_EQ(serverRawLog(), expected);
    EXPECT_FALSE(recorder.calledOnTestThread());
}

TEST_F(SocketClientTest, ReceivedEventsGiveTheirArgumentsAsOneCompactArray)
{
    startServer();
    connectAndWait(fastOptions(server->url()));
    // The server re-emits each list as the event's arguments.
    const char *argumentLists[] = {
        R"([])",
        R"([{"Seat":1,"Amount":500}])",
        R"(["a",2,null,true,[1,{"b":"c"}]])",
        R"([{"Name":"é♠ 日本","Quote":"\"x\""}])",
    };
    int i = 0;
    for (const char *args : argumentLists) {
        SCOPED_TRACE(args);
        // Names run from Event1 to Event4. waitForEvent() returns the first match, so a shared
        // name would give the answer of an earlier list again.
        const QString name = QStringLiteral("Event%1").arg(++i);
        client->emit(QStringLiteral("EmitBack"),
            QStringLiteral(R"({"name":"%1","args":%2})").arg(name, QString::fromUtf8(args)));
        // Compared as text, so spacing and key order count: "Seat" must stay before "Amount",
        // although a QJsonObject would sort them. An event without arguments gives "[]", which
        // differs from the empty string of a time-out.
        EXPECT_EQ(recorder.waitForEvent(name), QString::fromUtf8(args));
    }
}

TEST_F(SocketClientTest, NamedNamespaceIsJoinedAndUsed)
{
    startServer();
    // The URL's path names the namespace to join; the server's line confirms that it saw /lobby
    // and not the default one.
    connectAndWait(fastOptions(server->url(QStringLiteral("ws"), QStringLiteral("/lobby"))));
    EXPECT_TRUE(server->waitForLine(QStringLiteral("connection /lobby")));
    client->emit(QStringLiteral("Echo"), QStringLiteral("hi"));
    EXPECT_EQ(recorder.waitForEvent(QStringLiteral("Echo")), QStringLiteral(R"(["hi"])"));
}

TEST_F(SocketClientTest, ServerGoneForGoodStopsAfterTenAttempts)
{
    startServer();
    SocketOptions options = fastOptions(server->url());
    options.reconnectionDelay = 0.005;
    options.reconnectionDelayMax = 0.01;
    connectAndWait(options);
    // Nothing listens on the port from here on, so no attempt can succeed.
    server->kill();
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("failed"), 1));

    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected.append(QStringLiteral("attempt:%1").arg(n));
    EXPECT_EQ(recorder.lines(QStringLiteral("attempt:")), expected);
    // One error for each failed attempt. The loss of the session itself counts as "disconnected:",
    // not as an error.
    EXPECT_EQ(recorder.count(QStringLiteral("error:")), 10);
    EXPECT_EQ(recorder.lines().last(), u"failed");
    EXPECT_EQ(client->state(), SocketState::Closed);
}

TEST_F(SocketClientTest, StoppedServerIsDetectedByThePingTimeout)
{
    // With a ping every 200 ms and 100 ms of grace, the client may give up after about 300 ms of
    // silence.
    startServer({ QStringLiteral("--ping-interval"), QStringLiteral("200"), QStringLiteral("--ping-timeout"),
        QStringLiteral("100") });
    SocketOptions options = fastOptions(server->url());
    options.timeout = 1.0;
    connectAndWait(options);
    server->pause();
    // Nothing closes: only the missing pings can tell.
    EXPECT_TRUE(recorder.waitForCount(QStringLiteral("disconnected:"), 1));
    // Resumed before the checks so that a later attempt can complete and give the second
    // "connected".
    server->resume();
    EXPECT_EQ(recorder.lines(QStringLiteral("disconnected:")),
        QStringList { QStringLiteral("disconnected:ping timeout") });
    EXPECT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 2));
}

TEST_F(SocketClientTest, AttemptWithoutAnAnswerEndsAtTheTimeOut)
{
    // A stopped server still completes TCP connections, then never answers the handshake.
    startServer();
    server->pause();
    SocketOptions options = fastOptions(server->url());
    options.timeout = 0.2;
    // One retry follows the first connection, so two tries run out of time, about 0.4 s plus the
    // back-off, and each leaves its own error line.
    options.reconnectionAttempts = 1;
    connectClient(options);
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("failed"), 1));
    server->resume();
    const QString timedOut = QStringLiteral("error:Connection timed out after 0.2 s");
    EXPECT_EQ(recorder.lines(),
        (QStringList { timedOut, QStringLiteral("attempt:1"), timedOut, QStringLiteral("failed") }));
}

TEST_F(SocketClientTest, RequestsWhileDownAreDroppedWithoutTheirPayload)
{
    // Created before the client so that the final search for the password covers what is logged
    // from the beginning.
    LogCapture log;
    startServer();
    connectAndWait(fastOptions(server->url()));
    server->kill();
    // The client must have noticed the loss before the request is made; until then it could still
    // treat the session as open.
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("disconnected:"), 1));
    client->emit(QStringLiteral("VerifyUser"), QStringLiteral(R"({"Password":"hunter2"})"));
    const QString warning = QStringLiteral("Request dropped while disconnected: VerifyUser");
    EXPECT_TRUE(recorder.waitUntil([&] { return log.contains(LogLevel::Warning, warning); }));

    // The restart keeps the port, so the client's own retries find the new process, whose frame
    // log begins with the new session.
    ASSERT_TRUE(server->start());
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 2));
    // Nothing was kept to be sent later.
    EXPECT_EQ(serverRawLog(), (QStringList { QStringLiteral("40"), QStringLiteral(R"(42["RawLog"])") }));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(u"hunter2")) << qPrintable(line);
}

TEST_F(SocketClientTest, DisconnectSendsDisconnectAndFinishesOnTheCallersThread)
{
    startServer();
    connectAndWait(fastOptions(server->url()));
    bool done = false;
    bool doneOnTestThread = false;
    // The completion writes to locals of this test, so the test must wait for it before returning.
    // It is delivered through this thread's event loop, which waitUntil() keeps running; a plain
    // blocking wait would hold it back.
    client->disconnect([&](const QString &) {
        done = true;
        doneOnTestThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    EXPECT_TRUE(recorder.waitUntil([&] { return done; }));
    EXPECT_TRUE(doneOnTestThread);
    // This reason shows that a DISCONNECT packet arrived; a connection that was merely closed
    // would be reported differently.
    EXPECT_TRUE(server->waitForLine(QStringLiteral("disconnect client namespace disconnect")));
    EXPECT_EQ(recorder.lines(),
        (QStringList { QStringLiteral("connected"), QStringLiteral("disconnected:io client disconnect") }));
    EXPECT_EQ(client->state(), SocketState::Closed);
}

TEST_F(SocketClientTest, DestroyingTheClientInAnyStateNeitherHangsNorCallsBack)
{
    startServer();
    // Connected: the server is told.
    connectAndWait(fastOptions(server->url()));
    // Returning from reset() is the check against hanging, and the unchanged line list below shows
    // that destruction reports no "disconnected:".
    client.reset();
    EXPECT_TRUE(server->waitForLine(QStringLiteral("disconnect client namespace disconnect")));
    EXPECT_EQ(recorder.lines(), QStringList { QStringLiteral("connected") });

    // Waiting out the back-off after the server went away. The back-off is long, and the
    // loss has been reported, so that nothing else is due while the client is destroyed.
    SocketOptions waiting = fastOptions(server->url());
    waiting.reconnectionDelay = 5;
    waiting.reconnectionDelayMax = 5;
    connectClient(waiting);
    // Waits for 2 because the first client's "connected" is still recorded.
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 2));
    server->kill();
    ASSERT_TRUE(recorder.waitUntil([&] {
        return client->state() == SocketState::Reconnecting
            && !recorder.lines().filter(QStringLiteral("disconnected:")).isEmpty();
    }));
    // Any line added while the client is being destroyed would make the count differ from this
    // one.
    qsizetype seen = recorder.lines().size();
    client.reset();
    EXPECT_EQ(recorder.lines().size(), seen);

    // In the middle of a handshake that never completes.
    ASSERT_TRUE(server->start());
    // Stopped after it began listening, so the TCP connection can open while the handshake stays
    // unanswered.
    server->pause();
    connectClient(fastOptions(server->url()));
    ASSERT_TRUE(recorder.waitUntil([&] { return client->state() == SocketState::Connecting; }));
    seen = recorder.lines().size();
    client.reset();
    EXPECT_EQ(recorder.lines().size(), seen);
    server->resume();
}

TEST_F(SocketClientTest, RefusedHandshakeIsReportedAndRetriedNotLeftHanging)
{
    // HTTP 400 with the connection kept alive, which Qt 6.4 alone would never give up on.
    startServer({ QStringLiteral("--refuse-upgrade") });
    SocketOptions options = fastOptions(server->url());
    options.reconnectionAttempts = 2;
    options.timeout = 60; // the attempt must end through the refusal, not this time-out
    connectClient(options);
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("failed"), 1));
    EXPECT_EQ(recorder.lines(QStringLiteral("attempt:")),
        (QStringList { QStringLiteral("attempt:1"), QStringLiteral("attempt:2") }));
    // The first connection and both retries are refused, 1 + 2 = 3 errors, while "attempt:" counts
    // the retries alone.
    EXPECT_EQ(recorder.count(QStringLiteral("error:")), 3);
    EXPECT_EQ(recorder.count(QStringLiteral("connected")), 0);
}

TEST_F(SocketClientTest, ConnectErrorIsReportedAndNotRetried)
{
    startServer({ QStringLiteral("--connect-error"), QStringLiteral("not authorized") });
    connectClient(fastOptions(server->url()));
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("error:"), 1));
    // Comparing the whole list also shows that neither an "attempt:" nor a "failed" line came with
    // the server's message.
    EXPECT_EQ(recorder.lines(), QStringList { QStringLiteral("error:not authorized") });
    EXPECT_EQ(client->state(), SocketState::Closed);
}

TEST_F(SocketClientTest, PlainWebSocketToARemoteHostIsRefusedBeforeAnythingIsSent)
{
    // 192.0.2.1 is a documentation address: nothing would answer there anyway.
    connectClient(fastOptions(QUrl(QStringLiteral("ws://192.0.2.1:8021"))));
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("error:"), 1));
    // No server is started here: the error has to come from the client's own check of the URL.
    EXPECT_THAT(recorder.lines().first().toStdString(), testing::HasSubstr("use wss://"));
    EXPECT_EQ(client->state(), SocketState::Closed);
    EXPECT_EQ(recorder.lines().size(), 1);
}
