// Our Socket.IO client against npm's socket.io-client (on node) and a bare QWebSocket that
// parses every frame with QJsonDocument, all fed by the same flood server.
#include "app/frame_driver.h"
#include "bench_controller.h"
#include "net/socket_io_client.h"
#include "platform/log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QString node()
{
    return QStandardPaths::findExecutable(QStringLiteral("node"));
}

/// flood_server.mjs, started once for the whole run.
class FloodServer
{
public:
    bool start()
    {
        process_.start(node(), { QStringLiteral(FELT_BENCH_NET_DIR "/flood_server.mjs") });
        if (!process_.waitForStarted(10000))
            return false;
        while (process_.waitForReadyRead(15000)) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                if (line.startsWith(u"listening "))
                    port_ = line.sliced(10).toInt();
            }
            if (port_)
                return true;
        }
        return false;
    }
    ~FloodServer()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    [[nodiscard]] QUrl url() const { return { QStringLiteral("ws://127.0.0.1:%1").arg(port_) }; }

private:
    QProcess process_;
    int port_ = 0;
};

FloodServer *server = nullptr;
// The app's log file, in a temporary directory of the run.
QString logFile;

/// Counts events on the receiving thread and wakes the benchmark at the target.
class Counter
{
public:
    void expect(long target)
    {
        received_.store(0);
        target_.store(target);
    }
    void hit()
    {
        if (received_.fetch_add(1, std::memory_order_relaxed) + 1
            == target_.load(std::memory_order_relaxed)) {
            std::lock_guard lock(mutex_);
            done_.notify_all();
        }
    }
    bool wait()
    {
        std::unique_lock lock(mutex_);
        return done_.wait_for(
            lock, std::chrono::seconds(120), [&] { return received_.load() >= target_.load(); });
    }

private:
    std::atomic<long> received_ { 0 };
    std::atomic<long> target_ { 0 };
    std::mutex mutex_;
    std::condition_variable done_;
};

QString floodRequest(long count)
{
    return QStringLiteral(R"({"count":%1})").arg(count);
}

/// A client connected to the flood server with @p callbacks (their `connected` is replaced).
std::unique_ptr<SocketIOClient> connectedClient(SocketCallbacks callbacks)
{
    SocketOptions options;
    options.url = server->url();
    auto client = std::make_unique<SocketIOClient>(options);
    auto connected = std::make_shared<std::atomic<bool>>(false);
    callbacks.connected = [connected] { connected->store(true); };
    client->setCallbacks(std::move(callbacks));
    client->connect();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!connected->load() && Clock::now() < deadline)
        QThread::msleep(1);
    return connected->load() ? std::move(client) : nullptr;
}

std::unique_ptr<SocketIOClient> connectedClient(std::function<void(const QString &, const QString &)> onEvent)
{
    SocketCallbacks callbacks;
    callbacks.anyEvent = std::move(onEvent);
    return connectedClient(std::move(callbacks));
}

/// Floods @p client with the run's count of events, each run until @p counter has seen them all.
void measureCountedFlood(benchmark::State &state, SocketIOClient *client, Counter &counter)
{
    if (!client)
        return state.SkipWithError("could not connect");
    const long count = long(state.range(0));
    for (auto _ : state) {
        counter.expect(count);
        const auto start = Clock::now();
        client->emit(QStringLiteral("Flood"), floodRequest(count));
        if (!counter.wait())
            return state.SkipWithError("flood did not arrive");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * count);
}

void eventRateFelt(benchmark::State &state)
{
    Counter counter;
    auto client = connectedClient([&counter](const QString &, const QString &) { counter.hit(); });
    measureCountedFlood(state, client.get(), counter);
}

/// The connection thread alone as the app uses it: events decoded into batches, one batch
/// handed over per read of the socket, and the batch only counted where the app would queue
/// it for the main thread. Against the whole path below, it shows what the handler side costs
/// the connection thread.
void eventRateFeltBatches(benchmark::State &state)
{
    Counter counter;
    SocketCallbacks callbacks;
    callbacks.events = [&counter](ReceivedEvents &&received) {
        for (qsizetype i = 0; i < received.size(); ++i)
            counter.hit();
    };
    auto client = connectedClient(std::move(callbacks));
    measureCountedFlood(state, client.get(), counter);
}

/// The whole path of a received event in the app: the client hands each read of the socket
/// to the controller's ServerLink as the app's SocketLink does; on the connection thread it
/// writes the receive log line of every event (to the app's log file and stderr, as the app's
/// log sinks do) and queues the read as one work item; the app's frame driver steps the frame
/// loop (60 Hz), and each event goes through the dispatch table to its handler with its record
/// converted (the table's "BET" handler). Compared with the node client, whose
/// socket.io-client decodes each packet with JSON.parse and calls a callback per event.
void eventRateFeltMainThread(benchmark::State &state)
{
    const long count = long(state.range(0));
    BenchController controller { 1 };
    FrameLoop &loop = controller.loop;
    ServerLink &link = controller.link;
    FrameDriver driver(loop, 60.0);
    loop.actions().setWakeUp([&driver] { driver.wake(); });
    driver.start();

    long handled = 0;
    long target = 0;
    QEventLoop events;
    SocketCallbacks callbacks;
    callbacks.events = [&](ReceivedEvents &&received) {
        const qsizetype n = received.size();
        link.receive(std::move(received));
        // Posted after the batch by the same thread, so it runs once the batch is handled.
        loop.actions().post([&, n] {
            handled += n;
            if (handled >= target)
                events.quit();
        });
    };
    auto client = connectedClient(std::move(callbacks));
    if (!client)
        return state.SkipWithError("could not connect");
    for (auto _ : state) {
        handled = 0;
        target = count;
        // The receive log grows by the whole flood each run; what it held before is not needed.
        QFile::resize(logFile, 0);
        const auto start = Clock::now();
        client->emit(QStringLiteral("Flood"), floodRequest(count));
        QTimer::singleShot(std::chrono::seconds(120), &events, &QEventLoop::quit);
        events.exec();
        if (handled < count)
            return state.SkipWithError("flood did not arrive");
        // The run ends when its last log line is in the sinks, not merely queued for them.
        Log::flush();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    loop.actions().setWakeUp({});
    state.SetItemsProcessed(std::int64_t(state.iterations()) * count);
}

/// The ceiling: a QWebSocket on its own thread that does the Engine.IO and Socket.IO
/// handshake by hand and parses each event frame with QJsonDocument.
class BareReader : public QObject
{
public:
    explicit BareReader(Counter &counter)
        : counter_(counter)
    { }
    void open(const QUrl &url)
    {
        socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString &frame) {
            if (frame.startsWith(u"42")) {
                const QJsonDocument doc = QJsonDocument::fromJson(QStringView(frame).sliced(2).toUtf8());
                benchmark::DoNotOptimize(doc);
                counter_.hit();
                answered.store(true, std::memory_order_release);
            } else if (frame.startsWith(u'0')) {
                socket_->sendTextMessage(QStringLiteral("40"));
            } else if (frame.startsWith(u"40")) {
                connected.store(true);
            } else if (frame == u"2") {
                socket_->sendTextMessage(QStringLiteral("3"));
            }
        });
        socket_->open(QUrl(url.toString() + QStringLiteral("/socket.io/?EIO=4&transport=websocket")));
    }
    void flood(long count)
    {
        socket_->sendTextMessage(QStringLiteral(R"(42["Flood","{\"count\":%1}"])").arg(count));
    }
    void ping()
    {
        static const QString frame = QStringLiteral(R"(42["Ping","x"])");
        socket_->sendTextMessage(frame);
        socket_->flush();
    }
    std::atomic<bool> connected { false };
    std::atomic<bool> answered { false };

private:
    Counter &counter_;
    QWebSocket *socket_ = nullptr;
};

/// A BareReader on its own thread, connected; stopped and deleted with the guard.
class BareSession
{
public:
    explicit BareSession(Counter &counter)
        : reader(new BareReader(counter))
    {
        reader->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, reader, &QObject::deleteLater);
        thread_.start();
        QMetaObject::invokeMethod(reader, [r = reader] { r->open(server->url()); });
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!reader->connected.load() && Clock::now() < deadline)
            QThread::msleep(1);
    }
    ~BareSession()
    {
        thread_.quit();
        thread_.wait();
    }
    BareReader *reader;

private:
    QThread thread_;
};

void eventRateBareQWebSocket(benchmark::State &state)
{
    const long count = long(state.range(0));
    Counter counter;
    BareSession session(counter);
    BareReader *reader = session.reader;
    if (!reader->connected.load())
        return state.SkipWithError("could not connect");
    for (auto _ : state) {
        counter.expect(count);
        const auto start = Clock::now();
        QMetaObject::invokeMethod(reader, [reader, count] { reader->flood(count); });
        if (!counter.wait())
            return state.SkipWithError("flood did not arrive");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * count);
}

/// Runs node_client.mjs and gives the JSON line it prints.
QJsonObject runNodeClient(const char *mode, long count)
{
    QProcess process;
    process.start(node(),
        { QStringLiteral(FELT_BENCH_NET_DIR "/node_client.mjs"), server->url().toString(),
            QString::fromLatin1(mode), QString::number(count) });
    process.waitForFinished(300000);
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

void eventRateNode(benchmark::State &state)
{
    const long count = long(state.range(0));
    for (auto _ : state) {
        const double rate = runNodeClient("rate", count).value(u"rate").toDouble();
        if (rate <= 0)
            return state.SkipWithError("node client failed");
        state.SetIterationTime(double(count) / rate);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * count);
}

constexpr int kRoundTrips = 20000;

/// Sequential round trips: @p send posts one "Ping", @p answered turns true with its "Pong".
void measureRoundTrips(
    benchmark::State &state, const std::function<void()> &send, std::atomic<bool> &answered)
{
    std::vector<double> micros(kRoundTrips);
    for (auto _ : state) {
        const auto start = Clock::now();
        for (double &us : micros) {
            answered.store(false, std::memory_order_relaxed);
            const auto sent = Clock::now();
            send();
            // Spinning keeps the benchmark's own wake-up out of the figure.
            while (!answered.load(std::memory_order_acquire))
                ;
            us = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[kRoundTrips / 2];
    state.counters["p99_us"] = micros[kRoundTrips * 99 / 100];
}

void roundTripFelt(benchmark::State &state)
{
    std::atomic<bool> answered { false };
    auto client = connectedClient(
        [&answered](const QString &, const QString &) { answered.store(true, std::memory_order_release); });
    if (!client)
        return state.SkipWithError("could not connect");
    const QString ping = QStringLiteral("Ping");
    const QString text = QStringLiteral("x");
    measureRoundTrips(
        state, [&] { client->emit(ping, text); }, answered);
}

void roundTripBareQWebSocket(benchmark::State &state)
{
    Counter counter;
    BareSession session(counter);
    BareReader *reader = session.reader;
    if (!reader->connected.load())
        return state.SkipWithError("could not connect");
    measureRoundTrips(
        state, [reader] { QMetaObject::invokeMethod(reader, [reader] { reader->ping(); }); },
        reader->answered);
}

void roundTripNode(benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonObject result = runNodeClient("rtt", kRoundTrips);
        if (result.isEmpty())
            return state.SkipWithError("node client failed");
        state.counters["p50_us"] = result.value(u"p50").toDouble();
        state.counters["p99_us"] = result.value(u"p99").toDouble();
        state.SetIterationTime(result.value(u"p50").toDouble() * kRoundTrips / 1e6);
    }
}

void eventRateArgs(benchmark::internal::Benchmark *b)
{
    b->Arg(200000)->Arg(2000000)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    b->Unit(benchmark::kMillisecond);
}

void roundTripArgs(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

} // namespace

BENCHMARK(eventRateFelt)->Name("EventRate/Felt")->Apply(eventRateArgs);
BENCHMARK(eventRateFeltBatches)->Name("EventRate/FeltBatches")->Apply(eventRateArgs);
BENCHMARK(eventRateFeltMainThread)->Name("EventRate/FeltToMainThreadHandler")->Apply(eventRateArgs);
BENCHMARK(eventRateNode)->Name("EventRate/NodeSocketIoClient")->Apply(eventRateArgs);
BENCHMARK(eventRateBareQWebSocket)->Name("EventRate/BareQWebSocketJson")->Apply(eventRateArgs);
BENCHMARK(roundTripFelt)->Name("RoundTrip/Felt")->Apply(roundTripArgs);
BENCHMARK(roundTripBareQWebSocket)->Name("RoundTrip/BareQWebSocketJson")->Apply(roundTripArgs);
BENCHMARK(roundTripNode)->Name("RoundTrip/NodeSocketIoClient")->Apply(roundTripArgs);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The app's log sinks: every received event is written to its log file and to stderr
    // (run the bench with stderr sent to /dev/null).
    QTemporaryDir logDir;
    logFile = logDir.filePath(QStringLiteral("felt.log"));
    Log::installSinks(logFile);
    FloodServer flood;
    if (!flood.start())
        return 1;
    server = &flood;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server = nullptr;
    return 0;
}
