/*
 * Shows the kept hands as a list and replays one of them step by step, and writes hands out to a
 * file. Refresh copies the store's hands and builds one row per hand, whose button passes its
 * index to Replay. Replay copies that hand and works out its steps, and showStep redraws the
 * board, pot and lines whenever the step changes. An export runs in two halves: askExport sets the
 * hands and suggested name aside and shows the picker, then exportTo or cancelExport ends it. The
 * list, the replayed hand and the hands awaiting export are separate copies, so reloading the list
 * disturbs neither of the others.
 */
#include "table/hand_history_panel.h"

#include "contracts/static_strings.h"
#include "platform/log.h"
#include "table/open_hand_history.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// The picture starts hidden and without a source; Replay and showStep supply both once a hand is
// chosen.
Picture *cardPicture(Node *parent, QAnyStringView name)
{
    auto *picture = parent->make<Picture>(name);
    picture->setPreserveAspect(true);
    picture->setShown(false);
    return picture;
}

// Indexed directly by HandRecord::Street, so the order and length must follow that enum; Showdown
// reads as "Result".
const char *const streetNames[] = { "Preflop", "Flop", "Turn", "River", "Result" };

} // namespace

HandRow::HandRow(QObject *owner)
    : Node(owner)
    , TimeTxt(make<Label>("TimeTxt"))
    , CardsTxt(make<Label>("CardsTxt"))
    , WinnerTxt(make<Label>("WinnerTxt"))
    , ResultTxt(make<Label>("ResultTxt"))
    , ReplayBtn(captioned(make<Button>("ReplayBtn"), QStringLiteral("Replay")))
{ }

ReplayLineRow::ReplayLineRow(QObject *owner)
    : Node(owner)
    , LineTxt(make<Label>("LineTxt"))
{ }

// Members are initialised in the order the class declares them, so ReplayView must stay declared
// above the labels, buttons and rows made from it. The store is held by reference and must outlive
// the panel.
HandHistoryPanel::HandHistoryPanel(
    Node *parent, const HandHistoryStore &store, TablePictures pictures, ChipFormats chips)
    : Node(parent)
    , CloseBtn(make<Button>("CloseBtn"))
    , TitleTxt(make<Label>("TitleTxt"))
    , EmptyTxt(make<Label>("EmptyTxt"))
    , HandList(new RowList(make<Node>("HandListContent")))
    , ReplayView(make<Node>("ReplayView"))
    , StreetTxt(ReplayView->make<Label>("StreetTxt"))
    , PotTxt(ReplayView->make<Label>("PotTxt"))
    , ResultTxt(ReplayView->make<Label>("ResultTxt"))
    , ReplayLines(new RowList(ReplayView->make<Node>("ReplayLinesContent")))
    , PrevStreetBtn(captioned(ReplayView->make<Button>("PrevStreetBtn"), QStringLiteral("Previous")))
    , NextStreetBtn(captioned(ReplayView->make<Button>("NextStreetBtn"), QStringLiteral("Next")))
    , BackBtn(captioned(ReplayView->make<Button>("BackBtn"), QStringLiteral("All Hands")))
    , ExportAllBtn(captioned(make<Button>("ExportAllBtn"), QStringLiteral("Export All")))
    , ExportHandBtn(captioned(ReplayView->make<Button>("ExportHandBtn"), QStringLiteral("Export Hand")))
    , ExportStatusTxt(make<Label>("ExportStatusTxt"))
    , ExportPicker(make<Node>("ExportPicker"))
    , store_(store)
    , pictures_(std::move(pictures))
    , chips_(std::move(chips))
{
    setObjectName(QStringLiteral("HandHistoryPanel"));
    setParentNode(parent);
    setShown(false);
    TitleTxt->setText(QStringLiteral("Hand History"));
    EmptyTxt->setText(QStringLiteral("No hands yet: the hands you play appear here."));
    for (int i = 0; i < 2; ++i)
        OwnCards.append(cardPicture(ReplayView, QStringLiteral("OwnCard%1").arg(i)));
    for (int i = 0; i < 5; ++i)
        BoardCards.append(cardPicture(ReplayView, QStringLiteral("BoardCard%1").arg(i)));
    ReplayView->setShown(false);
    CloseBtn->onPress([this] { Close(); });
    PrevStreetBtn->onPress([this] { PrevStreet(); });
    NextStreetBtn->onPress([this] { NextStreet(); });
    BackBtn->onPress([this] { BackToList(); });
    ExportAllBtn->onPress([this] { ExportAll(); });
    ExportHandBtn->onPress([this] { ExportHand(); });
    ExportPicker->setShown(false);
    ExportStatusTxt->setShown(false);
}

// The list is newest first and an export goes oldest first, so the copy is taken in reverse. The
// suggested name then carries the time of the last entry, the newest hand.
void HandHistoryPanel::ExportAll()
{
    QList<HandRecord> hands(hands_.rbegin(), hands_.rend());
    if (hands.isEmpty())
        return;
    const QDateTime last = hands.last().playedAt.toLocalTime();
    askExport(std::move(hands),
        QStringLiteral("felt-hands-%1.ohh").arg(last.toString(QStringLiteral("yyyyMMdd-HHmm"))));
}

// Going back to the list leaves the last replayed hand in shown_, so the view's visibility decides
// whether there is a hand to export.
void HandHistoryPanel::ExportHand()
{
    if (!ReplayView->shown())
        return;
    askExport({ shown_ },
        QStringLiteral("felt-hand-%1.ohh")
            .arg(shown_.playedAt.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

void HandHistoryPanel::askExport(QList<HandRecord> hands, const QString &name)
{
    exporting_ = std::move(hands);
    exportName_ = name;
    ExportStatusTxt->setShown(false);
    // Announced once the new name is in place and before the picker is shown, so that bindings to
    // exportFile already hold this export's suggestion.
    Q_EMIT exportChanged();
    ExportPicker->setShown(true);
}

void HandHistoryPanel::setExportFolder(const QString &folder)
{
    exportFolder_ = folder;
    // exportFile is built from the folder too, so one signal covers both properties.
    Q_EMIT exportChanged();
}

// A folder set by the caller is used unchecked; otherwise the documents folder, or the home folder
// when the platform names none or it does not exist.
QUrl HandHistoryPanel::exportFolder() const
{
    if (!exportFolder_.isEmpty())
        return QUrl::fromLocalFile(exportFolder_);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

QUrl HandHistoryPanel::exportFile() const
{
    return QUrl::fromLocalFile(QDir(exportFolder().toLocalFile()).filePath(exportName_));
}

void HandHistoryPanel::cancelExport()
{
    ExportPicker->setShown(false);
    exporting_.clear();
}

void HandHistoryPanel::exportTo(const QUrl &file)
{
    ExportPicker->setShown(false);
    // Nothing is pending after a cancel or a finished export, so a late or repeated call writes no
    // file.
    if (exporting_.isEmpty())
        return;
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open or a short write leaves an existing file as it was.
    QSaveFile out(path);
    const QByteArray text = OpenHandHistory::document(exporting_, StaticStrings::VERSION);
    const QString name = QFileInfo(path).fileName();
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit()) {
        ExportStatusTxt->setText(exporting_.size() == 1
                ? QStringLiteral("Saved the hand to %1").arg(name)
                : QStringLiteral("Saved %1 hands to %2").arg(exporting_.size()).arg(name));
    } else {
        Log::warning(QStringLiteral("Hand history: cannot write %1: %2").arg(path, out.errorString()));
        ExportStatusTxt->setText(QStringLiteral("Could not save %1: %2").arg(name, out.errorString()));
    }
    ExportStatusTxt->setShown(true);
    // Cleared last because the message above still needs the number of hands.
    exporting_.clear();
}

// Values run suit by suit, 13 to a suit, each from ace down to two: 0 is A♣, 13 is A♦, and 30
// gives rank 30 % 13 = 4 and suit 30 / 13 = 2, so 10♥. The range check keeps both table indexes in
// bounds.
QString HandHistoryPanel::cardText(int value)
{
    if (value < 0 || value > 51)
        return QStringLiteral("?");
    static const char *const ranks[] = { "A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2" };
    static const char16_t suits[] = { u'\u2663', u'\u2666', u'\u2665', u'\u2660' };
    return QString::fromLatin1(ranks[value % 13]) + QChar(suits[value / 13]);
}

// The sign is written here and the formatter gets the size alone: -150 becomes "-" followed by the
// text for 150.
QString HandHistoryPanel::result(qint64 net) const
{
    if (net > 0)
        return QStringLiteral("+") + chips_.full(net);
    if (net < 0)
        return QStringLiteral("-") + chips_.full(-net);
    return QStringLiteral("Even");
}

void HandHistoryPanel::Open()
{
    ExportStatusTxt->setShown(false);
    // Must come before BackToList, which decides from the freshly read hands whether to show the
    // empty text and the export button.
    Refresh();
    BackToList();
    setShown(true);
}

void HandHistoryPanel::Close()
{
    setShown(false);
}

void HandHistoryPanel::Refresh()
{
    hands_ = store_.recent();
    HandList->clear();
    for (int i = 0; i < hands_.size(); ++i) {
        const HandRecord &hand = hands_[i];
        auto *row = HandList->add<HandRow>();
        row->setObjectName(QStringLiteral("Hand%1").arg(hand.id));
        row->TimeTxt->setText(hand.playedAt.toLocalTime().toString(QStringLiteral("HH:mm")));
        QStringList cards;
        for (const int c : hand.ownCards)
            cards.append(cardText(c));
        row->CardsTxt->setText(cards.join(u' '));
        if (!hand.winners.isEmpty()) {
            const HandRecord::Winner &w = hand.winners.first();
            row->WinnerTxt->setText(hand.nameOf(w.seat) + QStringLiteral(": ") + w.handName);
        }
        row->ResultTxt->setText(result(hand.net));
        row->won = hand.net > 0;
        // The captured index stays right because the rows and hands_ are always rebuilt together.
        row->ReplayBtn->onPress([this, i] { Replay(i); });
    }
    EmptyTxt->setShown(hands_.isEmpty());
    // This can run while a replay is on show, where the button has to stay hidden.
    ExportAllBtn->setShown(!hands_.isEmpty() && !ReplayView->shown());
}

void HandHistoryPanel::BackToList()
{
    ReplayView->setShown(false);
    HandList->content()->setShown(true);
    EmptyTxt->setShown(hands_.isEmpty());
    ExportAllBtn->setShown(!hands_.isEmpty());
}

void HandHistoryPanel::Replay(int index)
{
    if (index < 0 || index >= hands_.size())
        return;
    shown_ = hands_[index];
    // step_ indexes this list and is not itself a street: with a three-card board the steps are
    // Preflop, Flop, Showdown, so step 2 is the showdown. A hand that ended before the flop has
    // just the first and last.
    steps_ = { HandRecord::Preflop };
    if (shown_.board.size() >= 3)
        steps_.append(HandRecord::Flop);
    if (shown_.board.size() >= 4)
        steps_.append(HandRecord::Turn);
    if (shown_.board.size() >= 5)
        steps_.append(HandRecord::River);
    steps_.append(HandRecord::Showdown);
    step_ = 0;
    HandList->content()->setShown(false);
    EmptyTxt->setShown(false);
    ExportAllBtn->setShown(false);
    ReplayView->setShown(true);
    ResultTxt->setText(QStringLiteral("Your result: ") + result(shown_.net));
    for (int i = 0; i < OwnCards.size(); ++i) {
        // A card missing from the record is passed on as -1 instead of reading past the end of the
        // list.
        const int card = shown_.ownCards.value(i, -1);
        OwnCards[i]->setSource(pictures_.cardFace(card));
        OwnCards[i]->setShown(true);
    }
    showStep();
}

void HandHistoryPanel::NextStreet()
{
    if (step_ + 1 < steps_.size()) {
        ++step_;
        showStep();
    }
}

void HandHistoryPanel::PrevStreet()
{
    if (step_ > 0) {
        --step_;
        showStep();
    }
}

// Words one action given high, the largest bet so far on the street, and raises high for the next
// call, so actions must be passed in the order played. With a big blind of 20 preflop, a Bet of 20
// reads "calls", a Bet of 60 "raises to" and a second Bet of 60 "calls".
QString HandHistoryPanel::actionLine(const HandRecord::Action &action, qint64 &high) const
{
    QString who = shown_.nameOf(action.seat);
    const QString amount = chips_.full(action.amount);
    switch (action.kind) {
    case TableActionKind::Check:
        return who + QStringLiteral(" checks");
    case TableActionKind::Fold:
        return who + QStringLiteral(" folds");
    case TableActionKind::AllIn:
        // An all-in may be for less than the current bet, so the maximum keeps high from dropping.
        high = std::max(high, action.amount);
        return who + QStringLiteral(" goes all in (") + amount + u')';
    case TableActionKind::Raise:
        high = std::max(high, action.amount);
        return who + QStringLiteral(" raises to ") + amount;
    case TableActionKind::Bet:
        // The table announces a call as a bet: the amount tells them apart.
        if (action.amount <= high)
            return who + QStringLiteral(" calls ") + amount;
        {
            // Read before high is overwritten: on a later street high starts at 0, so the first
            // Bet of 40 reads "bets" and one of 100 after it "raises to".
            const bool opens = high == 0;
            high = action.amount;
            return who + (opens ? QStringLiteral(" bets ") : QStringLiteral(" raises to ")) + amount;
        }
    }
    return who;
}

void HandHistoryPanel::showStep()
{
    const int street = steps_.value(step_, HandRecord::Preflop);
    StreetTxt->setText(QString::fromLatin1(streetNames[street]));
    // How many board cards are face up at this step. The showdown takes the recorded count, as a
    // hand may end before the river.
    const int open = street == HandRecord::Preflop ? 0
        : street == HandRecord::Flop               ? 3
        : street == HandRecord::Turn               ? 4
        : street == HandRecord::River              ? 5
                                                   : int(shown_.board.size());
    for (int i = 0; i < BoardCards.size(); ++i) {
        const bool visible = i < open && i < shown_.board.size();
        BoardCards[i]->setShown(visible);
        // A hidden card's source is emptied too, so stepping back leaves no later street's card in
        // the picture.
        BoardCards[i]->setSource(visible ? pictures_.cardFace(shown_.board[i]) : QString());
    }
    // Pots are stored from the flop on, so the flop (1) reads entry 0 and the river (3) entry 2; a
    // missing entry shows as 0.
    if (street == HandRecord::Preflop)
        PotTxt->setText(QStringLiteral("Blinds ") + chips_.full(shown_.bigBlind / 2) + QStringLiteral(" / ")
            + chips_.full(shown_.bigBlind));
    else if (street == HandRecord::Showdown)
        PotTxt->setText(QStringLiteral("Pot ") + chips_.full(shown_.pot));
    else
        PotTxt->setText(QStringLiteral("Pot ") + chips_.full(shown_.streetPots.value(street - 1, 0)));

    ReplayLines->clear();
    const auto line = [this](const QString &text) {
        auto *row = ReplayLines->add<ReplayLineRow>();
        row->LineTxt->setText(text);
    };
    // Other players' hands are listed when both cards are known; the local player's are already in
    // the pictures. A win recorded without a hand name leaves out the "with" part.
    if (street == HandRecord::Showdown) {
        for (const HandRecord::Player &p : shown_.players)
            if (p.seat != shown_.seat && p.cards.size() == 2)
                line(shown_.nameOf(p.seat) + QStringLiteral(" shows ") + cardText(p.cards[0]) + u' '
                    + cardText(p.cards[1]));
        for (const HandRecord::Winner &w : shown_.winners)
            line(shown_.nameOf(w.seat) + QStringLiteral(" wins ") + chips_.full(w.amount)
                + (w.handName.isEmpty() ? QString() : QStringLiteral(" with ") + w.handName));
    } else {
        // Preflop the big blind is already a bet to match, so a Bet of that amount counts as a
        // call. high is rebuilt from the street's first action at each redraw, so stepping back
        // and forth gives the same wording.
        qint64 high = street == HandRecord::Preflop ? shown_.bigBlind : 0;
        bool any = false;
        for (const HandRecord::Action &a : shown_.actions)
            if (a.street == street) {
                line(actionLine(a, high));
                any = true;
            }
        if (!any)
            line(QStringLiteral("No action"));
    }
    // The buttons follow the same limits that PrevStreet and NextStreet check for themselves.
    PrevStreetBtn->setInteractable(step_ > 0);
    NextStreetBtn->setInteractable(step_ + 1 < steps_.size());
}
