#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>
#include <optional>

/// @brief What one felt-bot run is asked to do, from its command line.
struct BotOptions
{
    QUrl server { QStringLiteral("ws://127.0.0.1:8021") };
    /// E-mail sign-in when set; otherwise the guest button.
    QString email;
    QString password;
    /// The guest's device identity; by default one made from the seed.
    QString deviceId;
    /// The remembered sign-in in the desktop keyring and the preferences file (the silent
    /// sign-in of the next run); by default both stay in memory.
    bool keychain = false;
    /// The buy-in of the lobby row to take.
    qint64 buyIn = 10'000'000;
    /// Plays the lobby's Sit & Go to the bot's result instead of cash hands (the run ends
    /// with that result, or earlier at a limit).
    bool sitAndGo = false;
    /// The run ends at the first hand end after either limit (0: no limit).
    int hands = 0;
    double seconds = 0;
    quint64 seed = 0;
    /// How many times faster than real time the client's clock runs: 1 / the server's
    /// --pace-scale, so that the client's animations take as long as the server waits.
    double speed = 1;
    double fps = 60;
    /// The longest the bot thinks before a choice, in seconds of the client's clock.
    double thinkSeconds = 0.6;
    /// The balance is checked against the server every this many hands (and at the end).
    int checkEvery = 50;
    /// Resident memory is taken as the baseline once this many hands have ended.
    int warmupHands = 20;
    /// Real seconds without progress (a hand ended, a screen reached) before the run fails.
    double stallSeconds = 120;
    bool json = false;
    bool verbose = false;

    /// The parsed options, or the message to print (with @p exitCode 0 for --help).
    static std::optional<BotOptions> parse(const QStringList &arguments, QString *message, int *exitCode);
};
