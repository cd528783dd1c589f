#pragma once

#include "controls/label.h"
#include "platform/routine.h"
#include "table/odds.h"
#include "table/table_listener.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QThreadPool>

class FrameLoop;
class TableManager;

/// @brief Each hand's chance to win and to tie, by its seat, once the server has turned the
/// hands face up because no more betting can happen: an exact count over every board still
/// to come, with our own evaluator, counted again as each card falls.
///
/// A count that would cost more than a frame runs on a worker thread and comes back through
/// the frame loop's queue; a count overtaken by a newer board is dropped.
class AllInOdds : public QObject, public TableListener
{
    Q_OBJECT
    Q_PROPERTY(QList<Label *> OddsTxt MEMBER OddsTxt CONSTANT)

public:
    AllInOdds(TableManager &table, FrameLoop &loop, QObject *parent = nullptr);
    ~AllInOdds() override;

    /// The evaluations one frame affords on the main thread; a larger count goes to a worker.
    /// Measured with -O2: about 140 ns an evaluation, so 20,000 take under 3 ms, while the
    /// 3.4 million of two hands before the flop take half a second.
    static constexpr qint64 defaultFrameBudget = 20'000;
    void setFrameBudget(qint64 evaluations) { frameBudget_ = evaluations; }

    /// One label per place round the table, by the seat's win-label anchor: "Win 54.2%",
    /// with "Tie 1.2%" under it when a tie can happen.
    QList<Label *> OddsTxt;

    /// A count runs on a worker thread.
    [[nodiscard]] bool counting() const { return pending_ > 0; }
    /// Waits for the worker's count to be done; its result is then in the frame loop's queue.
    void finishCounting() { pool_.waitForDone(); }

    // TableListener
    void handStarted(const wire::BlindBet &) override;
    void actionTaken(const TableAction &action) override;
    void boardOpened(int first, int count, const QString &pot) override;
    void cardsRevealed(qint32 seat) override;
    void handWon() override;
    void tableReset(bool handFinished) override;

private:
    void clear();
    /// Counts again at the next frame: the hands turned up together arrive one by one.
    void scheduleCount();
    Routine countNextFrame();
    void startCount();
    void show(const odds::Result &result);

    TableManager &table_;
    FrameLoop &loop_;
    RoutineOwner routines_;
    RoutineHandle scheduled_;
    /// Server seats whose cards were turned up while the hand was still running.
    QSet<qint32> shown_;
    int opened_ = 0;
    bool running_ = false;
    /// Counts are numbered; only the newest one is shown.
    quint64 generation_ = 0;
    int pending_ = 0;
    qint64 frameBudget_ = defaultFrameBudget;
    /// The worker: one count at a time, waited for when the odds go.
    QThreadPool pool_;
};
