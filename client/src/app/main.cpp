#include "app/frame_driver.h"
#include "app/frame_times.h"
#include "app/qml_accessible_item.h"
#include "app/renderer_probe.h"
#include "app/unix_signals.h"
#include "contracts/app_config.h"
#include "core/poker_manager.h"
#include "core/socket_link.h"
#include "platform/app_foreground.h"
#include "platform/audio_out.h"
#include "platform/clock.h"
#include "platform/credential_store.h"
#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/renderer_choice.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSslCertificate>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Q_IMPORT_QML_PLUGIN(FeltPlugin)
Q_IMPORT_QML_PLUGIN(Felt_ControlsPlugin)

namespace {

// $XDG_STATE_HOME/felt/felt.log (Qt 6.4 has no StateLocation of its own).
QString logFilePath()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    const QString dir = base + QStringLiteral("/felt");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/felt.log");
}

struct Options
{
    QUrl server;
    bool insecure = false;
    QList<QSslCertificate> trusted;
    QString config;
    AppConfig::Overrides settings;
    bool dev = false;
    bool stepEveryFrame = false;
    QString renderer;
    QString frameTimes;
};

// True when the command line only asks for the help or the version: those are answered
// without a window, so they also work where no display is reachable.
bool asksForInformationOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

Options parseOptions(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Felt: Texas Hold'em for play chips"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption server(QStringLiteral("server"),
        QStringLiteral("Game server address (ws:// or wss://) instead of the configured one."),
        QStringLiteral("url"));
    const QCommandLineOption dev(QStringLiteral("dev"), QStringLiteral("Use the development server."));
    const QCommandLineOption insecure(QStringLiteral("insecure"),
        QStringLiteral("Allow a plain ws:// address on a host that is not this machine."));
    const QCommandLineOption ca(QStringLiteral("ca"),
        QStringLiteral("Also trust the certificate authorities in this PEM file."), QStringLiteral("file"));
    const QCommandLineOption config(QStringLiteral("config"),
        QStringLiteral("Read the server addresses and sign-in settings from this JSON file."),
        QStringLiteral("file"));
    const QCommandLineOption everyFrame(QStringLiteral("step-every-frame"),
        QStringLiteral("Step the frame loop at the display rate even when nothing runs (for measuring)."));
    const QCommandLineOption renderer(QStringLiteral("renderer"),
        QStringLiteral("Draw with \"opengl\" or \"software\" instead of the choice made from the OpenGL "
                       "driver (software where the driver draws on the processor)."),
        QStringLiteral("name"));
    const QCommandLineOption frameTimes(QStringLiteral("frame-times"),
        QStringLiteral(
            "At exit, write the wall-clock time of every frame shown to this file (for measuring)."),
        QStringLiteral("file"));
    parser.addOptions({ server, dev, insecure, ca, config, everyFrame, renderer, frameTimes });
    parser.addOptions(AppConfig::commandLineOptions());
    parser.process(app);

    Options options;
    options.dev = parser.isSet(dev);
    options.stepEveryFrame = parser.isSet(everyFrame);
    options.insecure = parser.isSet(insecure);
    options.renderer = parser.value(renderer);
    options.frameTimes = parser.value(frameTimes);
    options.config = parser.value(config);
    options.settings = AppConfig::commandLineOverrides(parser);
    if (parser.isSet(server))
        options.server = QUrl(parser.value(server));
    if (parser.isSet(ca))
        options.trusted = QSslCertificate::fromPath(parser.value(ca));
    return options;
}

// Chooses Qt Quick's backend before the window exists, and says which and why.
bool chooseBackend(const QString &commandLine)
{
    QElapsedTimer probing;
    probing.start();
    const RendererChoice choice = chooseRenderer(
        commandLine, qEnvironmentVariable("QT_QUICK_BACKEND"), hasGpuDevice(), probeGlRenderer);
    if (choice.reason.isEmpty()) {
        Log::error(QStringLiteral("Unknown renderer \"%1\": opengl or software").arg(commandLine));
        return false;
    }
    const bool software = choice.backend == RendererChoice::Backend::Software;
    if (!choice.fromEnvironment) {
        // Qt reads QT_QUICK_BACKEND where the program sets no backend: the command line wins.
        qunsetenv("QT_QUICK_BACKEND");
        QQuickWindow::setGraphicsApi(
            software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
    }
    Log::info(QStringLiteral("Renderer: %1, %2 (chosen in %3 ms)")
                  .arg(software ? QStringLiteral("software") : QStringLiteral("OpenGL"), choice.reason)
                  .arg(probing.elapsed()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication::setOrganizationName(QStringLiteral("Felt"));
    QGuiApplication::setApplicationName(QStringLiteral("felt"));
    QGuiApplication::setApplicationVersion(QStringLiteral(FELT_VERSION));
    if (asksForInformationOnly(argc, argv)) {
        const QCoreApplication info(argc, argv);
        parseOptions(info); // prints and exits
        return 0;
    }
#if defined(__GLIBC__)
    // Pictures of a few megabytes come and go as screens are made and left. glibc raises its
    // mmap threshold to the size of each such block freed, after which the next ones are
    // carved from the heap and kept there when freed; a fixed threshold hands them back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    QGuiApplication app(argc, argv);
    Log::installSinks(logFilePath());
    installDrawnAccessibleItems();
    const Options options = parseOptions(app);
    if (!chooseBackend(options.renderer))
        return 2;

    FrameLoop loop;
    QSettingsPrefs prefs;
    KeychainCredentialStore credentials;
    SystemClock clock;
    SystemRandom random;
    DesktopDevice device;
    QtAudioOut audio;

    AppConfig config = options.config.isEmpty() ? AppConfig::builtIn() : AppConfig::fromFile(options.config);
    config.apply(options.settings);
    config.DEV = options.dev;
    LinkFactory makeLink = [&options, &random](const QUrl &address) -> std::unique_ptr<Link> {
        SocketOptions socket;
        socket.url = address;
        socket.allowInsecureRemote = options.insecure;
        socket.extraCaCertificates = options.trusted;
        return std::make_unique<SocketLink>(socket, &random);
    };

    PokerManager manager({ loop, prefs, credentials, clock, random, device, audio }, config, makeLink);
    if (options.server.isValid() && !options.server.isEmpty())
        manager.setServerOverride(options.server);

    // Started before the layout loads, so that the layout meets the start-up screens: the
    // screens not shown yet are made only when first shown.
    manager.Start();

    QQmlApplicationEngine engine;
    // The layout's files import their module by name; Qt 6.4 does not look for modules under
    // the resource prefix by itself (6.5 does).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Felt/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    // The wall-clock time of the first frame on screen, for measuring start-up from outside.
    // frameSwapped comes from the render thread: the time is taken there, the line written
    // on the main thread.
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [&app] {
                const qint64 at = QDateTime::currentMSecsSinceEpoch();
                QMetaObject::invokeMethod(&app,
                    [at] { Log::info(QStringLiteral("First frame at %1 ms since the epoch").arg(at)); });
            },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    }

    std::unique_ptr<FrameTimes> frameTimes;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        window && !options.frameTimes.isEmpty())
        frameTimes = std::make_unique<FrameTimes>(window);

    // A client in the background (another application active, the window minimised or
    // hidden) lets its endless animations rest, so the frame driver sleeps.
    AppForeground foreground;
    QObject::connect(&foreground, &AppForeground::inFrontChanged, &manager, &PokerManager::setInFront);
    if (auto *window = qobject_cast<QWindow *>(engine.rootObjects().constFirst()))
        foreground.watch(window);
    manager.setInFront(foreground.inFront());

    const QScreen *screen = app.primaryScreen();
    FrameDriver driver(loop, screen ? screen->refreshRate() : 60.0);
    driver.setStepEveryFrame(options.stepEveryFrame);
    loop.actions().setWakeUp([&driver] { driver.wake(); });
    app.installEventFilter(&driver);

    UnixSignals unixSignals;
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, &app, &QCoreApplication::quit);

    driver.start();
    const int status = app.exec();

    // However the run ended (window closed, exit confirmed, SIGTERM), close the connection
    // before leaving; a close that hangs is given up after a few seconds.
    QEventLoop closing;
    bool closed = false;
    manager.Disabled2([&] {
        closed = true;
        closing.quit();
    });
    if (!closed) {
        QTimer::singleShot(3000, &closing, &QEventLoop::quit);
        closing.exec();
    }
    loop.actions().setWakeUp({});
    if (frameTimes && !frameTimes->write(options.frameTimes))
        Log::warning(QStringLiteral("Could not write the frame times to %1").arg(options.frameTimes));
    return status;
}
