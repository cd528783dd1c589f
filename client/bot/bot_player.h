#pragma once

#include "bot_options.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <random>

class DialogueController;
class FrameLoop;
class PokerManager;
struct EventTimings;

/// @brief What a run of the bot saw: the figures of its summary.
struct BotReport
{
    int hands = 0;
    int handsDealtIn = 0;
    int turns = 0;
    int folds = 0;
    int checks = 0;
    int calls = 0;
    int raises = 0;
    /// Hands whose end left something of the hand on the table.
    int uncleanResets = 0;
    /// Times the bot was sent back to the menu from the table, and chips it bought then.
    int tableExits = 0;
    int rebuys = 0;
    /// Times no seat came and the bot went back to the menu to try again.
    int seatRetries = 0;
    int balanceChecks = 0;
    int balanceMismatches = 0;
    qint64 serverChips = -1;
    qint64 profileChips = -1;
    QString screenChips;
    qint64 rssWarmKb = 0;
    qint64 rssEndKb = 0;
    qint64 rssMaxKb = 0;
    /// The bot's final place in a Sit & Go (0: none) and the prize it was told.
    int sitAndGoPlace = 0;
    qint64 sitAndGoPrize = 0;
    /// Why the run stopped early, if it did.
    QString failure;
};

/// @brief Plays with the controller as a person would: it reads the controls a player sees
/// and presses the same buttons (login, lobby, buy-in, the action panel, the shop), one
/// frame at a time. Choices come from a seeded generator.
class BotPlayer
{
public:
    BotPlayer(PokerManager &manager, FrameLoop &loop, const EventTimings &timings, const BotOptions &options);

    /// Looks at the screens after a frame and presses what the state calls for.
    void frame();
    [[nodiscard]] bool finished() const { return state_ == State::Done; }
    /// Ends the run as its limits do: at the next hand end (at once away from the table).
    void requestStop() { stopRequested_ = true; }
    [[nodiscard]] const BotReport &report() const { return report_; }

    /// VmRSS of this process in kB (0 when /proc cannot be read).
    [[nodiscard]] static qint64 residentKb();

private:
    enum class State {
        Starting,
        SigningIn,
        AtMenu,
        ChoosingBuyIn,
        ChoosingSitAndGo,
        Seating,
        Playing,
        Buying,
        Finishing,
        Done
    };

    void enter(State state);
    void progress() { sinceProgress_.restart(); }
    void fail(const QString &why);

    void startSignIn();
    void openLobby();
    void chooseBuyIn();
    void chooseSitAndGo();
    /// At a Sit & Go: takes the result when it shows and leaves; true when it did.
    bool leaveWithResult();
    void buyChips();
    void play();
    void handEnded();
    void decide();
    void askForBalance();
    void compareBalance();
    /// What the hand left on the table after its reset, empty when nothing.
    [[nodiscard]] QString leftOnTable() const;
    [[nodiscard]] bool atMenu() const;
    [[nodiscard]] bool loadingShown() const;
    [[nodiscard]] DialogueController *openDialogue() const;
    [[nodiscard]] bool runOver() const;
    [[nodiscard]] double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    PokerManager &manager_;
    FrameLoop &loop_;
    /// Ends the connections to the controls with the bot.
    QObject guard_;
    const EventTimings &timings_;
    BotOptions options_;
    std::mt19937_64 rng_;
    BotReport report_;
    State state_ = State::Starting;
    bool stopRequested_ = false;
    QElapsedTimer runClock_;
    QElapsedTimer sinceProgress_;
    /// Loop time from which the state may act (a pause a person would make).
    double waitUntil_ = 0;
    /// How long this try waits for a seat, in real seconds.
    double seatingSeconds_ = 0;

    // The hand under way.
    bool presenting_ = false;
    bool dealtIn_ = false;
    bool panelWasShown_ = false;
    /// Per seat view: hidden at some moment since the win presentation began.
    QList<bool> seatHidden_;
    double decideAt_ = -1;

    // A balance check under way: the figures at the hand's end and the replies counted then.
    bool checking_ = false;
    int repliesBefore_ = 0;
    qint64 profileAtEnd_ = -1;
    QString screenAtEnd_;
};
