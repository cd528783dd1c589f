// Event-to-handler latency on loopback: how long an event takes from the reference server's
// send to its handler on the client's main thread, through the same pieces as the app: our
// Socket.IO client on its connection thread, the lock-free queue to the main thread, and the
// app's frame driver stepping the frame loop at 60 frames a second.
//
// The server runs with --stamp-events, so every record carries SentAtUs, its send time on
// the machine's monotonic clock; the handler converts the record and reads the same clock.
// The client asks for "AppInfo" at random intervals (15-51 ms, under the server's rate limit,
// uncorrelated with the frames), and each reply is one sample. Two runs: with nothing
// animating (the driver sleeps until the queue wakes it) and with a tween running (the
// driver steps every frame, so an event waits for the next frame).
//
//   bench_latency [SAMPLES_PER_RUN]      (default 900: about 30 s a run)
#include "app/frame_driver.h"
#include "net/socket_io_client.h"
#include "platform/fake_tweenable.h"
#include "platform/frame_loop.h"
#include "wire/convert_response.h"
#include "wire/reply_records.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double monotonicUs()
{
    // libstdc++'s steady_clock is CLOCK_MONOTONIC, the clock the server stamps with.
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
                      .count())
        / 1000.0;
}

int startServer(QProcess &server)
{
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(QStandardPaths::findExecutable(QStringLiteral("node")),
        { QStringLiteral(FELT_SERVER_MAIN), QStringLiteral("--port"), QStringLiteral("0"),
            QStringLiteral("--memory"), QStringLiteral("--bots"), QStringLiteral("0"),
            QStringLiteral("--log-level"), QStringLiteral("warn"), QStringLiteral("--stamp-events") });
    if (!server.waitForStarted(10000))
        return 0;
    const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QString output;
    while (server.waitForReadyRead(20000)) {
        output += QString::fromUtf8(server.readAll());
        const QRegularExpressionMatch m = listening.match(output);
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return 0;
}

struct Result
{
    std::vector<double> ms;
    int failedRecords = 0;
};

Result measure(SocketIOClient &client, FrameLoop &loop, int samples, bool animating)
{
    Result result;
    result.ms.reserve(size_t(samples));
    FakeTweenable sprite;
    if (animating)
        loop.tweens().move(&sprite, { 100, 0 }, 1.0).loops(-1, LoopType::PingPong);

    QEventLoop events;
    QTimer sender;
    sender.setSingleShot(true);
    sender.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sender, &QTimer::timeout, [&] {
        client.emit(QStringLiteral("AppInfo"), QStringLiteral("{}"));
        sender.start(15 + int(QRandomGenerator::global()->bounded(37)));
    });

    SocketCallbacks callbacks;
    // The connection thread only hands each read of the socket to the main thread as one
    // work item, as the app does.
    callbacks.events = [&](ReceivedEvents &&received) {
        loop.actions().post([&, batch = std::make_shared<const ReceivedEvents>(std::move(received))] {
            for (const auto [name, payload] : *batch) {
                if (name != u"AppInfo")
                    continue;
                const double handled = monotonicUs();
                const std::optional<wire::AppInfoDataResponse> record
                    = wire::ConvertResponse<wire::AppInfoDataResponse>(payload);
                if (!record || !record->Version) {
                    ++result.failedRecords;
                    continue;
                }
                // The stamp is not part of the record: read it from the payload, after the clock.
                const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8());
                const QJsonObject object = doc.isArray() ? doc.array().at(0).toObject() : doc.object();
                const double sent = object.value(u"SentAtUs").toDouble();
                if (sent <= 0) {
                    ++result.failedRecords;
                    continue;
                }
                result.ms.push_back((handled - sent) / 1000.0);
                if (int(result.ms.size()) == samples)
                    events.quit();
            }
        });
    };
    client.setCallbacks(std::move(callbacks));
    sender.start(50);
    QTimer::singleShot(std::chrono::seconds(samples / 10 + 30), &events, &QEventLoop::quit);
    events.exec();
    sender.stop();
    client.setCallbacks({});
    loop.tweens().killTweensOf(&sprite);
    loop.step(0);
    return result;
}

double percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    const size_t index = std::min(sorted.size() - 1, size_t(p * double(sorted.size())));
    return sorted[index];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(100, QString::fromLatin1(argv[1]).toInt()) : 900;

    QProcess server;
    const int port = startServer(server);
    if (!port) {
        std::fprintf(stderr, "bench_latency: the reference server did not start\n");
        return 1;
    }

    FrameLoop loop;
    FrameDriver driver(loop, 60.0);
    loop.actions().setWakeUp([&driver] { driver.wake(); });
    driver.start();

    SocketOptions options;
    options.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    SocketIOClient client(options);
    bool connected = false;
    {
        SocketCallbacks callbacks;
        QEventLoop waiting;
        callbacks.connected = [&] {
            loop.actions().post([&] {
                connected = true;
                waiting.quit();
            });
        };
        client.setCallbacks(std::move(callbacks));
        client.connect();
        QTimer::singleShot(10000, &waiting, &QEventLoop::quit);
        waiting.exec();
    }
    if (!connected) {
        std::fprintf(stderr, "bench_latency: could not connect\n");
        return 1;
    }

    std::printf("event-to-handler latency, server send -> handler on the main thread, 60 Hz frame driver\n");
    std::printf("%-24s %8s %9s %9s %9s %9s\n", "run", "samples", "p50 ms", "p90 ms", "p99 ms", "max ms");
    int status = 0;
    for (const bool animating : { false, true }) {
        const Result r = measure(client, loop, samples, animating);
        const char *name = animating ? "animating (every frame)" : "idle (driver sleeps)";
        if (int(r.ms.size()) < samples || r.failedRecords) {
            std::fprintf(stderr, "bench_latency: %s: %zu of %d samples, %d unreadable records\n", name,
                r.ms.size(), samples, r.failedRecords);
            status = 1;
        }
        std::printf("%-24s %8zu %9.2f %9.2f %9.2f %9.2f\n", name, r.ms.size(), percentile(r.ms, 0.5),
            percentile(r.ms, 0.9), percentile(r.ms, 0.99), percentile(r.ms, 1.0));
        std::fflush(stdout);
    }
    loop.actions().setWakeUp({});
    client.setCallbacks({});
    server.terminate();
    server.waitForFinished(5000);
    return status;
}
