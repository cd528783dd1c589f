/*
 * Turns the bot's command line into a checked BotOptions, or into a message and an exit code when
 * the run should not start. Parsing goes in stages: option syntax first, then the help request,
 * then the value checks, and last the defaults that depend on what was given. Options left out
 * keep the values BotOptions starts with, so a result can be used without asking which options
 * were present. The seed must be settled before the device identity, because a missing identity is
 * derived from it.
 */
#include "bot_options.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// Converts the whole text to T and accepts it from min upwards, min included. The target is
// written only on success, so a refused value leaves the default in place. For example, "0" for
// --fps converts, but 0 < 1 makes the result false.
template<typename T> bool readNumber(const QString &text, T min, T *out)
{
    bool ok = false;
    T value {};
    // The branch is chosen at compile time. The int conversion fails on text outside the int range
    // instead of truncating it; the last branch serves the 64-bit integers.
    if constexpr (std::is_same_v<T, double>)
        value = text.toDouble(&ok);
    else if constexpr (std::is_same_v<T, int>)
        value = text.toInt(&ok);
    else
        value = T(text.toLongLong(&ok));
    // Empty text and trailing characters such as "10x" clear ok, so they are refused like a value
    // below min.
    if (!ok || value < min)
        return false;
    *out = value;
    return true;
}

} // namespace

// The first argument is taken as the program name, as QCoreApplication::arguments() supplies it.
// The exit code is written on every path, the message only when nothing is returned; neither
// pointer may be null.
std::optional<BotOptions> BotOptions::parse(const QStringList &arguments, QString *message, int *exitCode)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A headless Felt client that signs in, sits at a table and plays through the action panel, "
        "then prints what happened. Exits with 0 when no error was logged, every hand ended with the "
        "table reset and the balances agree with the server."));
    const QCommandLineOption help(
        QStringList { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help."));
    const QCommandLineOption server(QStringLiteral("server"),
        QStringLiteral("Game server address (default ws://127.0.0.1:8021)."), QStringLiteral("url"));
    const QCommandLineOption email(QStringLiteral("email"),
        QStringLiteral("Sign in by e-mail (created when new) instead of as a guest."),
        QStringLiteral("address"));
    const QCommandLineOption password(
        QStringLiteral("password"), QStringLiteral("The e-mail sign-in's password."), QStringLiteral("text"));
    const QCommandLineOption deviceId(QStringLiteral("device-id"),
        QStringLiteral("The guest's device identity (default: made from the seed)."), QStringLiteral("hex"));
    const QCommandLineOption keychain(QStringLiteral("keychain"),
        QStringLiteral(
            "Remember the sign-in in the desktop keyring and in felt-bot.conf beside the app's "
            "preferences, and sign in silently when they hold one (default: nothing leaves memory)."));
    const QCommandLineOption buyIn(QStringLiteral("buy-in"),
        QStringLiteral("The lobby row to take, by its buy-in (default 10000000)."), QStringLiteral("chips"));
    const QCommandLineOption sitAndGo(QStringLiteral("sit-and-go"),
        QStringLiteral("Play the lobby's Sit & Go until the bot's place is final, then leave."));
    const QCommandLineOption hands(
        QStringLiteral("hands"), QStringLiteral("Stop after this many hands."), QStringLiteral("n"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
        QStringLiteral("Stop at the first hand end after this many seconds."), QStringLiteral("t"));
    const QCommandLineOption seed(QStringLiteral("seed"),
        QStringLiteral("Seed of the choices and of the client's randomness (default: the time)."),
        QStringLiteral("n"));
    const QCommandLineOption speed(QStringLiteral("speed"),
        QStringLiteral("Client clock speed-up: 1 / the server's --pace-scale (default 1)."),
        QStringLiteral("x"));
    const QCommandLineOption fps(
        QStringLiteral("fps"), QStringLiteral("Frames a second (default 60)."), QStringLiteral("n"));
    const QCommandLineOption think(QStringLiteral("think"),
        QStringLiteral("Longest think before a choice, in client seconds (default 0.6)."),
        QStringLiteral("s"));
    const QCommandLineOption checkEvery(QStringLiteral("check-every"),
        QStringLiteral(
            "Check the balance against the server every n hands (default 50; 0: only at the end)."),
        QStringLiteral("n"));
    const QCommandLineOption warmup(QStringLiteral("warmup-hands"),
        QStringLiteral("Hands before the resident-memory baseline is taken (default 20)."),
        QStringLiteral("n"));
    const QCommandLineOption stall(QStringLiteral("stall-seconds"),
        QStringLiteral("Fail after this many real seconds without progress (default 120)."),
        QStringLiteral("s"));
    const QCommandLineOption json(
        QStringLiteral("json"), QStringLiteral("Also print the summary as one JSON line on stdout."));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
        QStringLiteral("Write every log line to stderr, not only warnings and errors."));
    // An option has to be registered here to be recognised; one that is only declared above would
    // be reported as unknown.
    parser.addOptions({ help, server, email, password, deviceId, keychain, buyIn, sitAndGo, hands, seconds,
        seed, speed, fps, think, checkEvery, warmup, stall, json, verbose });

    *exitCode = 2;
    // parse() reports errors through its result, whereas process() would print and end the program
    // itself. The exit code is already 2 here, so this return and those through fail need not set
    // it.
    if (!parser.parse(arguments)) {
        *message = parser.errorText() + QStringLiteral("\n\n") + parser.helpText();
        return std::nullopt;
    }
    // Help comes before the value checks, so "--help --fps 0" still shows the help and exits with
    // 0. An unknown option beside it has already failed above.
    if (parser.isSet(help)) {
        *message = parser.helpText();
        *exitCode = 0;
        return std::nullopt;
    }

    BotOptions o;
    // Returning nullopt lets a check store its reason and leave parse in one statement.
    const auto fail = [message](const QString &why) {
        *message = why;
        return std::nullopt;
    };
    if (parser.isSet(server)) {
        o.server = QUrl(parser.value(server));
        if (!o.server.isValid() || (o.server.scheme() != u"ws" && o.server.scheme() != u"wss"))
            return fail(QStringLiteral("--server needs a ws:// or wss:// address"));
    }
    // value() gives an empty string for an option left out. Both empty means a guest sign-in;
    // exactly one empty is refused.
    o.email = parser.value(email);
    o.password = parser.value(password);
    if (o.email.isEmpty() != o.password.isEmpty())
        return fail(QStringLiteral("--email and --password go together"));
    o.keychain = parser.isSet(keychain);
    o.sitAndGo = parser.isSet(sitAndGo);
    o.json = parser.isSet(json);
    o.verbose = parser.isSet(verbose);
    // Each line passes when its option is absent or its value is good, and the chain stops at the
    // first bad one. Since --hands starts at 1 and --seconds at 0.001, a zero in either can later
    // be read as no limit given.
    const bool numbersOk = (!parser.isSet(buyIn) || readNumber<qint64>(parser.value(buyIn), 1, &o.buyIn))
        && (!parser.isSet(hands) || readNumber<int>(parser.value(hands), 1, &o.hands))
        && (!parser.isSet(seconds) || readNumber<double>(parser.value(seconds), 0.001, &o.seconds))
        && (!parser.isSet(seed) || readNumber<quint64>(parser.value(seed), 0, &o.seed))
        && (!parser.isSet(speed) || readNumber<double>(parser.value(speed), 0.1, &o.speed))
        && (!parser.isSet(fps) || readNumber<double>(parser.value(fps), 1, &o.fps))
        && (!parser.isSet(think) || readNumber<double>(parser.value(think), 0, &o.thinkSeconds))
        && (!parser.isSet(checkEvery) || readNumber<int>(parser.value(checkEvery), 0, &o.checkEvery))
        && (!parser.isSet(warmup) || readNumber<int>(parser.value(warmup), 0, &o.warmupHands))
        && (!parser.isSet(stall) || readNumber<double>(parser.value(stall), 1, &o.stallSeconds));
    if (!numbersOk)
        return fail(QStringLiteral("a number option has a value out of range (see --help)"));
    // A Sit & Go ends the run by itself.
    if (o.hands == 0 && o.seconds == 0 && !o.sitAndGo)
        o.hands = 100;
    // Tests for the option and not for a zero seed, because --seed 0 is a valid choice that must
    // stay repeatable.
    if (!parser.isSet(seed))
        o.seed = QRandomGenerator::system()->generate64();
    // An identity given by the user is kept as it stands. Otherwise it is the SHA-256 of "felt-bot
    // " and the decimal seed, 64 hex digits, so repeating a seed brings back the same guest.
    o.deviceId = parser.value(deviceId);
    if (o.deviceId.isEmpty()) {
        // Distinct bots need distinct guests: the server holds one seat per account.
        o.deviceId = QString::fromLatin1(
            QCryptographicHash::hash("felt-bot " + QByteArray::number(o.seed), QCryptographicHash::Sha256)
                .toHex());
    }
    *exitCode = 0;
    return o;
}
