#pragma once

#include "contracts/table_seams.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "table/hand_history.h"
#include "table/table_pictures.h"

#include <QUrl>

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
///
/// All kept hands (from the list) or the hand on show (from the replay) can be exported in
/// the Open Hand History format to a file the player picks: the export buttons show
/// ExportPicker, the layout's file picker opens on it and hands back the chosen file
/// (exportTo) or nothing (cancelExport).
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
    Q_PROPERTY(Button *ExportAllBtn MEMBER ExportAllBtn CONSTANT)
    Q_PROPERTY(Button *ExportHandBtn MEMBER ExportHandBtn CONSTANT)
    Q_PROPERTY(Label *ExportStatusTxt MEMBER ExportStatusTxt CONSTANT)
    Q_PROPERTY(Node *ExportPicker MEMBER ExportPicker CONSTANT)
    Q_PROPERTY(QUrl exportFolder READ exportFolder NOTIFY exportChanged)
    Q_PROPERTY(QUrl exportFile READ exportFile NOTIFY exportChanged)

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
    /// Asks where to save every kept hand.
    void ExportAll();
    /// Asks where to save the hand on show.
    void ExportHand();
    /// Writes the hands asked for to @p file (a local file) and says how it went.
    Q_INVOKABLE void exportTo(const QUrl &file);
    Q_INVOKABLE void cancelExport();

    /// Where the picker starts (the documents folder unless set), and the file it suggests there.
    [[nodiscard]] QUrl exportFolder() const;
    void setExportFolder(const QString &folder);
    [[nodiscard]] QUrl exportFile() const;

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
    Button *ExportAllBtn;
    Button *ExportHandBtn;
    Label *ExportStatusTxt;
    Node *ExportPicker;

    /// "A♠" for a card value; "?" for a card not seen.
    [[nodiscard]] static QString cardText(int value);

Q_SIGNALS:
    void exportChanged();

private:
    void askExport(QList<HandRecord> hands, const QString &name);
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
    /// The hands the picker was opened for, oldest first.
    QList<HandRecord> exporting_;
    QString exportName_;
    QString exportFolder_;
};
