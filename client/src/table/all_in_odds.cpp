/*
 * Shows each turned-up hand's chance to win or tie beside its seat while the hand is still
 * running. The table's events change only which seats are turned up and how many board cards are
 * open, then ask for a count; the count itself reads the cards from the table's deck one frame
 * later. Small counts finish on the spot, large ones go to the worker and return by the loop's
 * queue. The generation number links these steps: raising it makes a result still on its way
 * stale.
 */
#include "table/all_in_odds.h"

#include "platform/frame_loop.h"
#include "table/table_layout.h"
#include "table/table_manager.h"

#include <QPointer>
#include <QThreadPool>
#include <algorithm>

namespace {

QString percent(qint64 part, qint64 whole)
{
    return QString::number(100.0 * double(part) / double(whole), 'f', 1) + QLatin1Char('%');
}

} // namespace

AllInOdds::AllInOdds(TableManager &table, FrameLoop &loop, QObject *parent)
    : QObject(parent)
    , table_(table)
    , loop_(loop)
{
    for (int place = 0; place < TableManager::seatCount; ++place) {
        auto *label = table.tableRoot->make<Label>(QStringLiteral("OddsTxt%1").arg(place));
        label->setPosition(TableLayout::standard().seat(place).winLabelTarget());
        label->setShown(false);
        OddsTxt.append(label);
    }
    pool_.setMaxThreadCount(1);
}

AllInOdds::~AllInOdds()
{
    // A worker still counting reaches nothing of ours but the loop's queue; its result is
    // dropped there.
    finishCounting();
}

void AllInOdds::clear()
{
    // Raising the number makes a worker's late result stale, and stopping the routine keeps a
    // count already due from filling the labels again.
    ++generation_;
    scheduled_.stop();
    shown_.clear();
    opened_ = 0;
    for (Label *label : OddsTxt) {
        label->setShown(false);
        label->setText(QString());
    }
}

void AllInOdds::handStarted(const wire::BlindBet &)
{
    clear();
    running_ = true;
}

void AllInOdds::actionTaken(const TableAction &action)
{
    // A player who leaves the hand folds it: the others' chances change.
    if (action.kind == TableActionKind::Fold && shown_.remove(action.seat)) {
        OddsTxt[table_.GetLocalSeat(action.seat)]->setShown(false);
        scheduleCount();
    }
}

void AllInOdds::boardOpened(int first, int count, const QString &)
{
    // Cards open so far never go down within a hand: a flop (0, 3) gives 3, a turn (3, 1) gives 4.
    opened_ = std::clamp(std::max(opened_, first + count), 0, 5);
    if (!shown_.isEmpty())
        scheduleCount();
}

void AllInOdds::cardsRevealed(qint32 seat)
{
    // Hands shown after the hand is decided are the showdown's, not a count's.
    if (!running_)
        return;
    shown_.insert(seat);
    scheduleCount();
}

void AllInOdds::handWon()
{
    // Must be false before late reveals arrive, or cardsRevealed would start counting again.
    running_ = false;
    clear();
}

void AllInOdds::tableReset(bool)
{
    running_ = false;
    clear();
}

void AllInOdds::scheduleCount()
{
    // A result in flight is stale from this moment, not only once the next count begins. A routine
    // already waiting is kept, since it will read the newest state.
    ++generation_;
    if (!scheduled_.running())
        scheduled_ = loop_.start(countNextFrame(), &routines_);
}

Routine AllInOdds::countNextFrame()
{
    co_await nextFrame();
    startCount();
}

void AllInOdds::startCount()
{
    const QList<qint32> &deck = table_.totalCards2;
    const auto card = [&deck](int index) { return index < deck.size() ? deck[index] : -1; };
    QList<odds::Hand> hands;
    QList<qint32> seats = shown_.values();
    std::sort(seats.begin(), seats.end());
    // Seat 3 holds deck entries 3 and 8; the board starts at entry 12.
    for (qint32 seat : seats)
        hands.append(odds::Hand { seat, { card(seat), card(seat + 5) } });
    QList<int> board;
    for (int i = 0; i < opened_; ++i)
        board.append(card(12 + i));
    if (hands.size() < 2)
        return;

    const quint64 generation = ++generation_;
    // Two hands on the flop leave 45 cards, so 990 boards and 1,980 evaluations: counted at once.
    if (odds::boardsLeft(int(hands.size()), int(board.size())) * hands.size() <= frameBudget_) {
        show(odds::count(hands, board));
        return;
    }
    // Lowered again only when the queue delivers the result, stale or not, so counting() covers
    // that wait too.
    ++pending_;
    QPointer<AllInOdds> self(this);
    MainThreadActions &queue = loop_.actions();
    pool_.start([self, generation, hands, board, &queue] {
        const odds::Result result = odds::count(hands, board);
        queue.post([self, generation, result] {
            if (!self)
                return;
            --self->pending_;
            if (generation == self->generation_)
                self->show(result);
        });
    });
}

void AllInOdds::show(const odds::Result &result)
{
    // Also keeps percent() from dividing by zero.
    if (result.boards <= 0)
        return;
    for (const odds::Tally &tally : result.hands) {
        Label *label = OddsTxt[table_.GetLocalSeat(tally.seat)];
        QString text = QStringLiteral("Win ") + percent(tally.wins, result.boards);
        if (tally.ties > 0)
            text += QStringLiteral("\nTie ") + percent(tally.ties, result.boards);
        label->setText(text);
        label->setShown(true);
    }
}
