#include "controller_fixture.h"
#include "core/dispatch_table.h"
#include "core/loading_screen_manager.h"
#include "ui/ui_manager.h"

#include <QHash>
#include <any>

namespace {

// Every handler of the catalogue, recording the event it was called for and its record.
struct Recorder
{
    struct Call
    {
        QString event;
        bool hasRecord;
    };
    QList<Call> calls;
    QHash<QString, std::any> records;
    RoutineOwner owner;

    RoutineOwner *routines() { return &owner; }

    template<typename Record> void record(const char *event, const std::optional<Record> &r)
    {
        calls.append({ QLatin1String(event), r.has_value() });
        records.insert(QLatin1String(event), r);
    }

#define FELT_REC_call(event, Record, handler)                                                                \
    void handler(const std::optional<wire::Record> &r)                                                       \
    {                                                                                                        \
        record(#event, r);                                                                                   \
    }
#define FELT_REC_silent FELT_REC_call
#define FELT_REC_routine(event, Record, handler)                                                             \
    Routine handler(std::optional<wire::Record> r)                                                           \
    {                                                                                                        \
        record(#event, r);                                                                                   \
        co_return;                                                                                           \
    }
#define FELT_REC_ignored(event, Record, handler)
#define FELT_REC(event, Record, owner, handler, mode) FELT_REC_##mode(event, Record, handler)
    FELT_RECEIVED_EVENTS(FELT_REC)
#undef FELT_REC
#undef FELT_REC_call
#undef FELT_REC_silent
#undef FELT_REC_routine
#undef FELT_REC_ignored
};

struct RecorderBinding
{
    static inline FrameLoop *loop = nullptr;

    template<wire::Subsystem> static Recorder &owner(Recorder &recorder) { return recorder; }
    static void start(Recorder &, Routine routine, RoutineOwner *owner)
    {
        loop->start(std::move(routine), owner);
    }
};

using RecorderDispatch = Dispatcher<RecorderBinding, Recorder>;

QString qs(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

TEST(Dispatch, EveryReceivedEventReachesItsOwnHandler)
{
    FrameLoop loop;
    RecorderBinding::loop = &loop;
    for (const wire::ReceivedEventInfo &info : wire::receivedEvents) {
        SCOPED_TRACE(std::string(info.name));
        Recorder recorder;
        RecorderDispatch::dispatch(recorder, qs(info.name), QStringLiteral("[{}]"));
        if (info.mode == wire::DispatchMode::ignored) {
            EXPECT_TRUE(recorder.calls.isEmpty());
            continue;
        }
        ASSERT_EQ(recorder.calls.size(), 1);
        EXPECT_EQ(recorder.calls[0].event, qs(info.name));
        EXPECT_TRUE(recorder.calls[0].hasRecord);
    }
}

TEST(Dispatch, HandlersGetTheConvertedRecordOrNothing)
{
    FrameLoop loop;
    RecorderBinding::loop = &loop;
    Recorder recorder;
    RecorderDispatch::dispatch(recorder, QStringLiteral("BET"),
        QStringLiteral(R"([{"BetAmount":120000,"Seat":2,"Chips":"4880000"}])"));
    const auto bet = std::any_cast<std::optional<wire::Bet>>(recorder.records.value(QStringLiteral("BET")));
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->BetAmount, 120000);
    EXPECT_EQ(bet->Seat, 2);
    EXPECT_EQ(bet->Chips, 4880000);

    // A routine handler starts at once and gets its record too.
    RecorderDispatch::dispatch(
        recorder, QStringLiteral("PassCard"), QStringLiteral(R"([{"Shuffle":"3,1,2"}])"));
    const auto pass
        = std::any_cast<std::optional<wire::PassCard>>(recorder.records.value(QStringLiteral("PassCard")));
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->Shuffle, QStringLiteral("3,1,2"));

    LogCapture log;
    RecorderDispatch::dispatch(recorder, QStringLiteral("FOLD"), QStringLiteral(R"([{"Seat":null}])"));
    ASSERT_EQ(recorder.calls.last().event, QStringLiteral("FOLD"));
    EXPECT_FALSE(recorder.calls.last().hasRecord) << "a failed conversion hands the handler no record";
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 1);
}

TEST(Dispatch, UnlistedNamesWarnAndMatchingIsCaseSensitive)
{
    Recorder recorder;
    LogCapture log;
    RecorderDispatch::dispatch(recorder, QStringLiteral("RoomFull"), QStringLiteral("[]"));
    EXPECT_TRUE(log.entries().isEmpty()) << "RoomFull is ignored without a word";
    RecorderDispatch::dispatch(recorder, QStringLiteral("roomfull"), QStringLiteral("[]"));
    RecorderDispatch::dispatch(recorder, QStringLiteral("Bet"), QStringLiteral("[{}]"));
    EXPECT_EQ(log.lines(LogLevel::Warning),
        (QStringList {
            QStringLiteral("Unhandled event: roomfull"), QStringLiteral("Unhandled event: Bet") }));
    EXPECT_TRUE(recorder.calls.isEmpty());
}

using ConnectionCallbacks = ControllerFixture;

TEST_F(ConnectionCallbacks, KeepAliveOnlyUpdatesTheLastContact)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.125);
    const QDateTime before = manager->connection().previousTime2;
    clock.advance(30);
    log.clear();
    link->fireEvent(QStringLiteral("ContinueSockets"), QStringLiteral("[]"));
    loop.step(0.125);
    EXPECT_EQ(manager->connection().previousTime2, before.addSecs(30));
    EXPECT_TRUE(log.entries().isEmpty());
}

TEST_F(ConnectionCallbacks, ReceivedEventsAreLoggedWithPasswordsMasked)
{
    startAndConnectWait();
    log.clear();
    link->fireEvent(
        QStringLiteral("VerifyUser"), QStringLiteral(R"([{"Status":"yes","Password":"hunter2"}])"));
    const QStringList lines = log.lines(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[RECV] - Event: VerifyUser, Data: ")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("hunter2")));
}

TEST_F(ConnectionCallbacks, ConnectedSendsAppInfo)
{
    startAndConnectWait();
    link->fireConnected();
    EXPECT_TRUE(link->sent.isEmpty()) << "callbacks only queue work";
    loop.step(0.125);
    EXPECT_TRUE(manager->connection().isConnected);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Connected to server")));
    EXPECT_EQ(link->sent,
        (QList<FakeLink::Request> { { QStringLiteral("AppInfo"), QStringLiteral(R"({"S":null})") } }));
}

TEST_F(ConnectionCallbacks, DisconnectAndReconnectAttemptsDriveTheOverlay)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.125);
    manager->loadingScreenManager()->HideLoading();

    link->fireDisconnected(QStringLiteral("transport close"));
    loop.step(0.125);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Socket disconnected: transport close")));
    EXPECT_FALSE(manager->connection().isConnected);
    EXPECT_TRUE(manager->loadingScreenManager()->shown());
    EXPECT_EQ(manager->loadingScreenManager()->loadingTxt->text(), QStringLiteral("Reconnecting..."));

    stepFor(1.0); // the progress has reached 20
    manager->loadingScreenManager()->HideLoading();
    link->fireReconnectAttempt(3);
    loop.step(0.125);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Reconnect attempt: 3")));
    EXPECT_FALSE(manager->loadingScreenManager()->shown()) << "an attempt does not show the overlay";
    EXPECT_EQ(manager->loadingScreenManager()->loadingTxt->text(), QStringLiteral("Reconnecting 3"));
    EXPECT_EQ(manager->loadingScreenManager()->loadingSlider->value(), 20);

    link->fireConnected();
    loop.step(0.125);
    EXPECT_EQ(link->sentNamed(QStringLiteral("AppInfo")).size(), 2) << "every connection asks again";
}

TEST_F(ConnectionCallbacks, ClosingReleasesTheConnectionOnce)
{
    manager->Disabled2(); // nothing open: nothing happens
    startAndConnectWait();
    link->closeError = QStringLiteral("boom");
    FakeLink *closing = link;
    bool done = false;
    manager->Disabled2([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(closing->closes, 1);
    EXPECT_EQ(manager->ClientSocket(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, QStringLiteral("Failed to close the connection: boom")));
    loop.step(0.125); // the closed connection is released from the queue
}

TEST_F(ConnectionCallbacks, ClosingIsNotALostConnection)
{
    startAndConnectWait();
    link->fireConnected();
    stepFor(1.0);
    manager->loadingScreenManager()->HideLoading();
    FakeLink *closing = link;
    manager->Disabled2();
    EXPECT_FALSE(closing->hasStatusCallbacks());
    EXPECT_FALSE(closing->hasAnyHandler());
    stepFor(10.0);
    EXPECT_FALSE(log.contains(LogLevel::Info, QStringLiteral("Socket disconnected: io client disconnect")));
    EXPECT_FALSE(manager->loadingScreenManager()->shown()) << "no \"Reconnecting...\" after a close";
    EXPECT_FALSE(log.contains(LogLevel::Error, QStringLiteral("Failed to close the connection: ")));
    EXPECT_EQ(manager->uiManager()->noInternetUI(), nullptr) << "the no-internet watch does not start";
}

} // namespace
