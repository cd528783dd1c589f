#pragma once

#include "contracts/table_seams.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "wire/reply_records.h"

#include <QList>

/// @brief What a Sit & Go table shows beside the hand: the level and its blinds, the next
/// increase, the prizes, the places so far, and the result panel once the local player's
/// place is final. Hidden at cash tables (until the server says the table is a Sit & Go).
class SitAndGoPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *LevelTxt MEMBER LevelTxt CONSTANT)
    Q_PROPERTY(Label *NextLevelTxt MEMBER NextLevelTxt CONSTANT)
    Q_PROPERTY(Label *BoardNoteTxt MEMBER BoardNoteTxt CONSTANT)
    Q_PROPERTY(Label *PrizesTxt MEMBER PrizesTxt CONSTANT)
    Q_PROPERTY(Label *StatusTxt MEMBER StatusTxt CONSTANT)
    Q_PROPERTY(Label *PlacesTxt MEMBER PlacesTxt CONSTANT)
    Q_PROPERTY(Label *LastOutTxt MEMBER LastOutTxt CONSTANT)
    Q_PROPERTY(Button *InfoBtn MEMBER InfoBtn CONSTANT)
    Q_PROPERTY(Node *InfoPanel MEMBER InfoPanel CONSTANT)
    Q_PROPERTY(Button *InfoCloseBtn MEMBER InfoCloseBtn CONSTANT)
    Q_PROPERTY(Node *ResultPanel MEMBER ResultPanel CONSTANT)
    Q_PROPERTY(Label *ResultTitle MEMBER ResultTitle CONSTANT)
    Q_PROPERTY(Label *ResultBody MEMBER ResultBody CONSTANT)
    Q_PROPERTY(Button *ResultWatchBtn MEMBER ResultWatchBtn CONSTANT)
    Q_PROPERTY(Button *ResultLeaveBtn MEMBER ResultLeaveBtn CONSTANT)

public:
    SitAndGoPanel(Node *parent, const ChipFormats &chips, RoomExit &roomExit);

    /// The table's state from the server ("SitAndGo").
    void apply(const wire::SitAndGo &record);
    /// A player's final place ("SitAndGoPlace"); @p you is the local player's account.
    void placed(const wire::SitAndGoPlace &record, qint64 you);
    /// Leaving the table: nothing of the tournament stays.
    void clear();

    /// Whether the table is a Sit & Go, whose chips are tournament chips, not the balance.
    [[nodiscard]] bool active() const { return active_; }
    /// The server's status of the tournament ("registering", "running", …), empty at a cash table.
    [[nodiscard]] const QString &status() const { return status_; }

    /// The local player's final place (0 until it is known) and prize.
    [[nodiscard]] qint32 myPlace() const { return myPlace_; }
    [[nodiscard]] qint64 myPrize() const { return myPrize_; }

    /// "1st", "2nd", "3rd", "4th", …
    [[nodiscard]] static QString ordinal(qint32 place);

    Label *LevelTxt;
    Label *NextLevelTxt;
    /// The board's second line: the next increase, or while registering who is seated.
    Label *BoardNoteTxt;
    Label *PrizesTxt;
    Label *StatusTxt;
    /// The places so far, best first, one a line (the result panel's list).
    Label *PlacesTxt;
    /// The last place told: "Out: name (3rd)", or the winner (on the board's last line).
    Label *LastOutTxt;
    /// The board in the corner row: the level and its blinds on its caption, the next increase
    /// beside them; a press opens InfoPanel.
    Button *InfoBtn;
    /// Everything at once: level, blinds, next increase, prizes, who is left, the places.
    Node *InfoPanel;
    Button *InfoCloseBtn;
    Node *ResultPanel;
    Label *ResultTitle;
    Label *ResultBody;
    /// Closes the result panel; the player stays at the table to watch.
    Button *ResultWatchBtn;
    /// Back to the menu.
    Button *ResultLeaveBtn;

private:
    void showPlaces();
    [[nodiscard]] QString blinds(qint64 small, qint64 big) const;

    const ChipFormats &chips_;
    bool active_ = false;
    QString status_;
    qint32 players_ = 0;
    qint32 myPlace_ = 0;
    qint64 myPrize_ = 0;
    QList<wire::SitAndGoPlace> places_;
};
