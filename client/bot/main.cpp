/*
 * Runs one poker client without a window and lets a BotPlayer operate it until the run ends. The
 * services that would need a desktop are replaced by silent or in-memory ones, and one frame timer
 * steps the client and then the bot. Connections are wrapped so that their timings gather in one
 * place, and log messages pass through a counting handler. Afterwards the report is printed, the
 * connection is closed and the exit code tells whether the run passed.
 */
#include "app/unix_signals.h"
#include "bot_options.h"
#include "bot_player.h"
#include "contracts/app_config.h"
#include "core/poker_manager.h"
#include "core/socket_link.h"
#include "headless_services.h"
#include "platform/clock.h"
#include "platform/credential_store.h"
#include "platform/fake_google_sign_in.h"
#include "platform/fake_picture_sources.h"
#include "platform/frame_loop.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "timing_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The log as the bot keeps it: every error and warning counted, the first errors kept for
// the summary, and the lines written to stderr (info lines only with --verbose).
std::atomic<int> errorLines { 0 };
// The counters and the verbose flag are atomic because Qt calls the message handler on whichever
// thread logs.
std::atomic<int> warningLines { 0 };
std::atomic<bool> verboseLog { false };
// Guards firstErrors, which the logging threads append to and the summary reads.
QMutex firstErrorsMutex;
QStringList firstErrors;
constexpr int kErrorsKept = 5;

// Critical and fatal messages count as errors. Debug and info lines are not counted and are
// dropped unless the log is verbose.
void countingSink(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const bool error = type == QtCriticalMsg || type == QtFatalMsg;
    if (error) {
        ++errorLines;
        // The lock covers both the size test and the append, so that two threads cannot push the
        // list past its limit.
        QMutexLocker lock(&firstErrorsMutex);
        if (firstErrors.size() < kErrorsKept)
            firstErrors.append(message);
    } else if (type == QtWarningMsg) {
        ++warningLines;
    }
    if (error || type == QtWarningMsg || verboseLog) {
        const QByteArray line = (error                         ? "error: "
                                        : type == QtWarningMsg ? "warning: "
                                                               : "")
            + message.toUtf8() + '\n';
        // The line is put together first and written in one call, so that lines from different
        // threads do not mix.
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
}

// Microseconds to milliseconds with two decimals: 1234 becomes "1.23".
QString ms(qint64 micros)
{
    return QString::number(double(micros) / 1000.0, 'f', 2);
}

// Without samples the count and the times are all 0, so a reader of the JSON should look at the
// count first.
QJsonObject latencyJson(const LatencyHistogram &h)
{
    return { { QStringLiteral("count"), qint64(h.count()) },
        { QStringLiteral("p50_ms"), double(h.percentileUs(50)) / 1000.0 },
        { QStringLiteral("p99_ms"), double(h.percentileUs(99)) / 1000.0 },
        { QStringLiteral("max_ms"), double(h.maxUs()) / 1000.0 } };
}

QString latencyLine(const char *what, const LatencyHistogram &h)
{
    if (h.count() == 0)
        return QStringLiteral("%1: no samples").arg(QLatin1String(what));
    return QStringLiteral("%1: p50 %2 ms, p99 %3 ms, max %4 ms (%5 events)")
        .arg(QLatin1String(what), ms(h.percentileUs(50)), ms(h.percentileUs(99)), ms(h.maxUs()))
        .arg(h.count());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Felt"));
    QCoreApplication::setApplicationName(QStringLiteral("felt-bot"));
    QCoreApplication app(argc, argv);

    QString message;
    int exitCode = 0;
    const std::optional<BotOptions> parsed = BotOptions::parse(app.arguments(), &message, &exitCode);
    // A missing result is not always an error: --help comes with exit code 0 and goes to stdout,
    // the rest to stderr.
    if (!parsed) {
        std::fputs(qPrintable(message + u'\n'), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    const BotOptions &options = *parsed;
    verboseLog = options.verbose;
    // Installed after the verbose flag is set and before the client exists, so the client's
    // start-up messages are counted too.
    qInstallMessageHandler(countingSink);

    // The loop, stores, devices and timings are declared ahead of the manager, which works with
    // them through references and pointers and so must be gone before they are.
    FrameLoop loop;
    // By default the sign-in stays in memory; --keychain uses the desktop's, as the app does.
    MemoryPrefs memoryPrefs;
    MemoryCredentialStore memoryCredentials;
    std::unique_ptr<QSettingsPrefs> filePrefs;
    std::unique_ptr<KeychainCredentialStore> keychain;
    if (options.keychain) {
        // Its own file beside the app's, so that a bot never changes a player's settings.
        filePrefs = std::make_unique<QSettingsPrefs>(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/Felt/felt-bot.conf"));
        keychain = std::make_unique<KeychainCredentialStore>(QStringLiteral("felt-bot"));
    }
    // Refers to whichever object was chosen and copies nothing. The file store exists just with
    // --keychain, so the pointer doubles as the test.
    Prefs &prefs = filePrefs ? static_cast<Prefs &>(*filePrefs) : memoryPrefs;
    CredentialStore &credentials = keychain ? static_cast<CredentialStore &>(*keychain)
                                            : static_cast<CredentialStore &>(memoryCredentials);
    SystemClock clock;
    // The client and its sockets draw from this generator. The bot has its own engine with the
    // same seed, so the client's draws do not shift the bot's choices.
    SeededRandom random(options.seed);
    HeadlessDevice device(options.deviceId);
    SilentAudioOut audio;
    // A bot never signs in with Google nor picks a photo: these only answer the controller.
    FakeGoogleSignIn google;
    FakeGalleryPicker gallery;
    FakeCameraCapture camera;

    EventTimings timings;
    // Each link made here writes to the same timings, so after a reconnection the figures still
    // cover the whole run. The lambda refers to local objects and must not be used after main()
    // returns.
    LinkFactory makeLink = [&](const QUrl &address) -> std::unique_ptr<Link> {
        SocketOptions socket;
        socket.url = address;
        return std::make_unique<TimingLink>(
            std::make_unique<SocketLink>(socket, &random), loop.actions(), timings);
    };
    auto manager = std::make_unique<PokerManager>(
        PlatformServices { loop, prefs, credentials, clock, random, device, audio }, AppConfig::builtIn(),
        makeLink, nullptr, &google, PictureSources { &gallery, &camera });
    // Set before Start(), so that the client begins with the address from the command line.
    manager->setServerOverride(options.server);
    // The 41 steps after this add up to 41 * 0.25 = 10.25 s on the client's clock, just past the
    // splash screen's ten.
    manager->Start();
    // Nobody watches the splash screen: its ten seconds pass at once.
    for (int i = 0; i < 41; ++i)
        loop.step(0.25);

    // Made after the splash steps, so that the bot's run and stall clocks do not include them.
    BotPlayer bot(*manager, loop, timings, options);
    // Frames at the exact rate on average: each is due at a multiple of the period from the
    // start, so whole-millisecond timers alternate (16 and 17 ms at 60 fps) instead of drifting.
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    // Each frame arms the timer for the next one when its work is done, so slow frames do not pile
    // up.
    frames.setSingleShot(true);
    const double periodNs = 1e9 / options.fps;
    QElapsedTimer wall;
    wall.start();
    qint64 lastNs = 0;
    qint64 frameNumber = 0;
    QObject::connect(&frames, &QTimer::timeout, &app, [&] {
        const qint64 now = wall.nsecsElapsed();
        // The client moves by the real time since the last frame, times the speed: 16 ms at speed
        // 10 is a step of 0.16 s. The time is read once, before the step, so the step's own
        // duration counts toward the next frame.
        loop.step(double(now - lastNs) / 1e9 * options.speed);
        lastNs = now;
        // The in-memory store's pending work is run from here, between the client's step and the
        // bot's look at the screens. With --keychain that store is not in use.
        if (!keychain)
            memoryCredentials.runPending();
        bot.frame();
        if (bot.finished()) {
            app.quit();
            return;
        }
        // A late frame is not made up for with a burst.
        frameNumber = std::max(frameNumber + 1, qint64(double(wall.nsecsElapsed()) / periodNs));
        // At 60 fps the period is 16.67 ms. A frame that ends at 105 ms gets number 6, so the next
        // is due at 7 * 16.67 = 116.7 ms and the timer is set to 12 ms. Rounding up keeps it from
        // firing before the due time.
        const double dueNs = double(frameNumber + 1) * periodNs;
        frames.start(std::max(0, int(std::ceil((dueNs - double(wall.nsecsElapsed())) / 1e6))));
    });
    // SIGTERM or SIGINT: the run ends at the next hand end, with its summary; a second one
    // ends it at once.
    UnixSignals signals;
    int stopRequests = 0;
    QObject::connect(&signals, &UnixSignals::terminationRequested, &app, [&] {
        // The first request leaves the event loop running, because the bot still has to play to
        // the hand's end and check the balance.
        if (++stopRequests == 1)
            bot.requestStop();
        else
            app.quit();
    });
    frames.start(0);
    app.exec();
    // A second signal can leave the timer armed, and the event loop used for closing would then
    // let the bot play on.
    frames.stop();

    // A copy, so that the final memory figure can be added. It is read before the client is taken
    // down.
    BotReport report = bot.report();
    report.rssEndKb = BotPlayer::residentKb();
    // At least one comparison is needed: a run that did not get to check its balance does not pass
    // as agreeing.
    const bool agree = report.balanceChecks > 0 && report.balanceMismatches == 0;
    // A single error line fails the run, as does a run without a finished hand; warnings alone do
    // not. A Sit & Go run must also have reached its result.
    const bool ok = report.failure.isEmpty() && errorLines == 0 && report.hands > 0
        && report.uncleanResets == 0 && agree && (!options.sitAndGo || report.sitAndGoPlace > 0);

    QStringList lines;
    lines << QStringLiteral(
        "felt-bot: %1 hands (%2 dealt in), %3 turns: %4 folds, %5 checks, %6 calls, %7 raises")
                 .arg(report.hands)
                 .arg(report.handsDealtIn)
                 .arg(report.turns)
                 .arg(report.folds)
                 .arg(report.checks)
                 .arg(report.calls)
                 .arg(report.raises)
          << QStringLiteral("errors: %1 (warnings %2); tables left %3, chips bought %4 times, seat retries "
                            "%5; unclean resets %6")
                 .arg(errorLines.load())
                 .arg(warningLines.load())
                 .arg(report.tableExits)
                 .arg(report.rebuys)
                 .arg(report.seatRetries)
                 .arg(report.uncleanResets)
          << QStringLiteral("balance: server %1, profile %2, on screen \"%3\"; %4 checks, %5 disagreed")
                 .arg(report.serverChips)
                 .arg(report.profileChips)
                 .arg(report.screenChips)
                 .arg(report.balanceChecks)
                 .arg(report.balanceMismatches)
          << latencyLine("arrival to handler", timings.arrivalToHandler)
          << latencyLine("server send to handler", timings.sendToHandler)
          << QStringLiteral("resident memory: %1 kB after warm-up, %2 kB at the end (max %3 kB)")
                 .arg(report.rssWarmKb)
                 .arg(report.rssEndKb)
                 .arg(report.rssMaxKb);
    if (options.sitAndGo)
        lines << QStringLiteral("Sit & Go: place %1, prize %2")
                     .arg(report.sitAndGoPlace)
                     .arg(report.sitAndGoPrize);
    if (!report.failure.isEmpty())
        lines << QStringLiteral("failed: ") + report.failure;
    {
        // Other threads may still be logging while the client is up, so the list is read under its
        // lock.
        QMutexLocker lock(&firstErrorsMutex);
        for (const QString &e : std::as_const(firstErrors))
            lines << QStringLiteral("first errors: ") + e;
    }
    std::fputs(qPrintable(lines.join(u'\n') + u'\n'), stderr);
    // The JSON goes to stdout as a single line, while the log and the readable summary go to
    // stderr, so a script can parse stdout as it is.
    if (options.json) {
        const QJsonObject summary { { QStringLiteral("ok"), ok }, { QStringLiteral("hands"), report.hands },
            { QStringLiteral("hands_dealt_in"), report.handsDealtIn },
            { QStringLiteral("turns"), report.turns }, { QStringLiteral("errors"), errorLines.load() },
            { QStringLiteral("warnings"), warningLines.load() },
            { QStringLiteral("unclean_resets"), report.uncleanResets },
            { QStringLiteral("table_exits"), report.tableExits }, { QStringLiteral("rebuys"), report.rebuys },
            { QStringLiteral("seat_retries"), report.seatRetries },
            { QStringLiteral("balance_checks"), report.balanceChecks },
            { QStringLiteral("balance_mismatches"), report.balanceMismatches },
            { QStringLiteral("balances_agree"), agree },
            { QStringLiteral("server_chips"), report.serverChips },
            { QStringLiteral("profile_chips"), report.profileChips },
            { QStringLiteral("screen_chips"), report.screenChips },
            { QStringLiteral("arrival_to_handler"), latencyJson(timings.arrivalToHandler) },
            { QStringLiteral("send_to_handler"), latencyJson(timings.sendToHandler) },
            { QStringLiteral("rss_warm_kb"), report.rssWarmKb },
            { QStringLiteral("rss_end_kb"), report.rssEndKb },
            { QStringLiteral("rss_max_kb"), report.rssMaxKb },
            { QStringLiteral("sit_and_go_place"), report.sitAndGoPlace },
            { QStringLiteral("sit_and_go_prize"), report.sitAndGoPrize },
            { QStringLiteral("failure"), report.failure } };
        std::fputs(QJsonDocument(summary).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    }
    // Flushed before the closing, which may take seconds, so that a reader of the pipe has the
    // result by then.
    std::fflush(stdout);

    // Close the connection the way the app does before leaving.
    QEventLoop closing;
    // The callback may run inside Disabled2() itself. Quitting a loop that has not started has no
    // effect, so without this flag exec() would then wait for the full time limit.
    bool closed = false;
    manager->Disabled2([&] {
        closed = true;
        closing.quit();
    });
    if (!closed) {
        // The client advances when its loop is stepped, and the frame timer has stopped, so this
        // timer steps it at about real speed until the connection is closed.
        QTimer pump;
        QObject::connect(&pump, &QTimer::timeout, &closing, [&] { loop.step(0.016); });
        pump.start(16);
        // Ends the wait after three seconds if the callback does not come, so that a dead
        // connection cannot hold up the exit.
        QTimer::singleShot(3000, &closing, &QEventLoop::quit);
        closing.exec();
    }
    // Destroyed here and not at the end of main(), because after a timeout the manager may still
    // hold the callback, which refers to closed and closing. Those two would otherwise go first.
    manager.reset();
    // The verdict was fixed before the closing, so errors logged since then do not change the exit
    // code.
    return ok ? 0 : 1;
}
