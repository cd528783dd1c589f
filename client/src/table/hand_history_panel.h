#pragma once

#include "contracts/table_seams.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "table/hand_history.h"
#include "table/table_pictures.h"

/// @brief A row of the hand history list: when, the player's cards, who won with what, and
/// the player's result; its button replays the hand.
class HandRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *TimeTxt MEMBER TimeTxt CONSTANT)
    Q_PROPERTY(Label *CardsTxt MEMBER CardsTxt CONSTANT)
    Q_PROPERTY(Label *WinnerTxt MEMBER WinnerTxt CONSTANT)
    Q_PROPERTY(Label *ResultTxt MEMBER ResultTxt CONSTANT)
    Q_PROPERTY(bool won MEMBER won CONSTANT)
    Q_PROPERTY(Button *ReplayBtn MEMBER ReplayBtn CONSTANT)

public:
    explicit HandRow(QObject *owner = nullptr);

    Label *TimeTxt;
    Label *CardsTxt;
    Label *WinnerTxt;
    Label *ResultTxt;
    /// The player's result was above zero.
    bool won = false;
    Button *ReplayBtn;
};

/// @brief A line of the replay: one action, or at the showdown a shown hand or a win.
class ReplayLineRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *LineTxt MEMBER LineTxt CONSTANT)

public:
    explicit ReplayLineRow(QObject *owner = nullptr);

    Label *LineTxt;
};

/// @brief The hand history panel: the last hands the player took part in, newest first,
/// and the replay of one of them street by street (preflop, flop, turn, river, result).
class HandHistoryPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *CloseBtn MEMBER CloseBtn CONSTANT)
    Q_PROPERTY(Label *TitleTxt MEMBER TitleTxt CONSTANT)
    Q_PROPERTY(Label *EmptyTxt MEMBER EmptyTxt CONSTANT)
    Q_PROPERTY(RowList *HandList MEMBER HandList CONSTANT)
    Q_PROPERTY(Node *ReplayView MEMBER ReplayView CONSTANT)
    Q_PROPERTY(Label *StreetTxt MEMBER StreetTxt CONSTANT)
    Q_PROPERTY(Label *PotTxt MEMBER PotTxt CONSTANT)
    Q_PROPERTY(Label *ResultTxt MEMBER ResultTxt CONSTANT)
    Q_PROPERTY(QList<Picture *> OwnCards MEMBER OwnCards CONSTANT)
    Q_PROPERTY(QList<Picture *> BoardCards MEMBER BoardCards CONSTANT)
    Q_PROPERTY(RowList *ReplayLines MEMBER ReplayLines CONSTANT)
    Q_PROPERTY(Button *PrevStreetBtn MEMBER PrevStreetBtn CONSTANT)
    Q_PROPERTY(Button *NextStreetBtn MEMBER NextStreetBtn CONSTANT)
    Q_PROPERTY(Button *BackBtn MEMBER BackBtn CONSTANT)

public:
    HandHistoryPanel(Node *parent, const HandHistoryStore &store, TablePictures pictures, ChipFormats chips);

    /// Opens the panel on the list, read afresh from the history.
    void Open();
    void Close();
    /// Reads the list again (a hand was added while the panel is open).
    void Refresh();
    /// Replays hand @p index of the list from its first street.
    void Replay(int index);
    void NextStreet();
    void PrevStreet();
    void BackToList();

    /// The replay's steps for the hand on show: always preflop and the result, and each
    /// street whose cards opened.
    [[nodiscard]] QList<int> steps() const { return steps_; }
    [[nodiscard]] int step() const { return step_; }

    Button *CloseBtn;
    Label *TitleTxt;
    Label *EmptyTxt;
    RowList *HandList;
    Node *ReplayView;
    Label *StreetTxt;
    Label *PotTxt;
    Label *ResultTxt;
    QList<Picture *> OwnCards;
    QList<Picture *> BoardCards;
    RowList *ReplayLines;
    Button *PrevStreetBtn;
    Button *NextStreetBtn;
    Button *BackBtn;

    /// "A♠" for a card value; "?" for a card not seen.
    [[nodiscard]] static QString cardText(int value);

private:
    void showStep();
    [[nodiscard]] QString result(qint64 net) const;
    [[nodiscard]] QString actionLine(const HandRecord::Action &action, qint64 &high) const;

    const HandHistoryStore &store_;
    TablePictures pictures_;
    ChipFormats chips_;
    QList<HandRecord> hands_;
    HandRecord shown_;
    QList<int> steps_;
    int step_ = 0;
};
