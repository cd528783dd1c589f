#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "platform/routine.h"
#include "wire/reply_records.h"

class AudioManager;
class FrameLoop;
struct SeatAnchors;
struct TablePictures;

/// The kinds of action badge; each names its picture in TablePictures::betSprite.
enum class ActionType { Bet = 0, Call = 1, Raise = 2, Fold = 3, SmallBlind = 4, BigBlind = 5 };

/// @brief One place round the table: avatar with frame and name, chip stack, dealer
/// button, action badge, turn-timer ring and the time bank's ring.
///
/// It holds no game logic: the hand flow and room entry tell it what to show. It records
/// the server seat it shows and whether that player takes part in the hand, which the deal
/// reads.
class PlayerItem : public Node
{
    Q_OBJECT
    Q_PROPERTY(Picture *AvatarImage MEMBER AvatarImage CONSTANT)
    Q_PROPERTY(Label *AvatarName MEMBER AvatarName CONSTANT)
    Q_PROPERTY(Label *TotalChips MEMBER TotalChips CONSTANT)
    Q_PROPERTY(Node *BetChipsObj MEMBER BetChipsObj CONSTANT)
    Q_PROPERTY(Node *BetChipsBackground MEMBER BetChipsBackground CONSTANT)
    Q_PROPERTY(Label *BetChips MEMBER BetChips CONSTANT)
    Q_PROPERTY(Picture *BetIcon MEMBER BetIcon CONSTANT)
    Q_PROPERTY(Button *AvatarButton MEMBER AvatarButton CONSTANT)
    Q_PROPERTY(Picture *DealerIcon MEMBER DealerIcon CONSTANT)
    Q_PROPERTY(Picture *TimerImg MEMBER TimerImg CONSTANT)
    Q_PROPERTY(Picture *TimeBankImg MEMBER TimeBankImg CONSTANT)
    Q_PROPERTY(Node *AvatarFrameParent MEMBER AvatarFrameParent CONSTANT)
    Q_PROPERTY(Picture *AvatarFrame MEMBER AvatarFrame CONSTANT)
    Q_PROPERTY(Node *CardParent MEMBER CardParent CONSTANT)
    Q_PROPERTY(Label *SitOutTxt MEMBER SitOutTxt CONSTANT)
    Q_PROPERTY(bool IsWaitingPlayer READ isWaitingPlayer NOTIFY seatChanged)
    Q_PROPERTY(bool IsActivePlayer READ isActivePlayer NOTIFY seatChanged)
    Q_PROPERTY(int ActualSeat READ actualSeat NOTIFY seatChanged)
    Q_PROPERTY(bool lingering READ lingering NOTIFY lingeringChanged)
    Q_PROPERTY(QString lingeringChips READ lingeringChips NOTIFY lingeringChanged)

public:
    struct Services
    {
        FrameLoop &loop;
        AudioManager &audio;
        const TablePictures &pictures;
    };

    /// A seat view placed at @p anchors (world units), hidden and empty.
    PlayerItem(Services services, const SeatAnchors &anchors, QObject *owner = nullptr);

    /// Stores the shown player's looks and draws name, avatar and frame.
    void SetPlayerData(const wire::PlayerData &data);
    /// @p exact: the full form of the amount that @p betChipsText shortens.
    void ShowActionStatus(const QString &betChipsText, ActionType actionType, const QString &exact = {});
    void HideActionStatus();
    /// Flies the badge to @p potBoard (world units) in a second, then hides it there and
    /// puts it back.
    void AnimateActionStatus(QPointF potBoard);
    /// Ends a running badge flight at once, as if it had arrived.
    void FinishActionStatusFlight();
    /// Runs the turn ring for @p duration seconds, then the time bank's ring for @p timeBank
    /// seconds (none when 0).
    void StartTimer(double duration, double timeBank = 0);
    void StopTimer();
    [[nodiscard]] bool timerRunning() const { return timerRoutine.running(); }
    void ShowPlayer();
    void HidePlayer();

    /// Between hands the table reset hides and empties every seat, and the next hand's join
    /// events fill them again. Meanwhile a seat that was drawn lingers: the layout keeps
    /// drawing its player (with the stack it had, lingeringChips) until its join arrives,
    /// the player leaves, or the next hand begins without it.
    void linger();
    /// Ends the lingering at once (the seat is filled again, or the table is left).
    void stopLingering();
    /// A player who is gone: the seat keeps being drawn while it fades out over fadeSeconds,
    /// then lingers no longer. Nothing for a seat that is not drawn.
    void fadeOut();
    static constexpr double fadeSeconds = 0.4;
    [[nodiscard]] bool lingering() const { return lingering_; }
    [[nodiscard]] QString lingeringChips() const { return lingeringChips_; }

    void setIsWaitingPlayer(bool waiting);
    void setIsActivePlayer(bool active);
    void setActualSeat(qint32 seat);
    [[nodiscard]] bool isWaitingPlayer() const { return IsWaitingPlayer; }
    [[nodiscard]] bool isActivePlayer() const { return IsActivePlayer; }
    [[nodiscard]] int actualSeat() const { return ActualSeat; }

    Picture *AvatarImage = make<Picture>("AvatarImage");
    Node *AvatarFrameParent = make<Node>("AvatarFrameParent");
    Picture *AvatarFrame = AvatarFrameParent->make<Picture>("AvatarFrame");
    Label *AvatarName = make<Label>("AvatarName");
    Label *TotalChips = make<Label>("TotalChips");
    Button *AvatarButton = make<Button>("AvatarButton");
    Picture *DealerIcon = make<Picture>("DealerIcon");
    Picture *TimerImg = make<Picture>("TimerImg");
    /// The time bank's ring, shown once the turn ring has run out.
    Picture *TimeBankImg = make<Picture>("TimeBankImg");
    Node *BetChipsObj = make<Node>("BetChipsObj");
    Picture *BetIcon = BetChipsObj->make<Picture>("BetIcon");
    Node *BetChipsBackground = BetChipsObj->make<Node>("BetChipsBackground");
    Label *BetChips = BetChipsBackground->make<Label>("BetChips");
    Node *CardParent = make<Node>("CardParent");
    /// "Sitting out", shown while the seat's player keeps the seat without being dealt in.
    Label *SitOutTxt = make<Label>("SitOutTxt");

    bool IsWaitingPlayer = false;
    bool IsActivePlayer = false;
    qint32 ActualSeat = -1;
    wire::PlayerData playerData;
    RoutineHandle timerRoutine;

Q_SIGNALS:
    void seatChanged();
    void lingeringChanged();

private:
    Routine countdown(double duration, double timeBank);
    Routine fade();
    void endLingering();
    /// Empties @p ring over @p duration seconds, warning at 70 %, and hides it.
    Routine drain(Picture *ring, double duration);

    Services services_;
    QPointF badgeHome_;
    bool lingering_ = false;
    QString lingeringChips_;
    /// The fade-out's routine: it runs while the seat itself is hidden, so not among the
    /// node's own routines, which stop when it hides.
    RoutineOwner fadeRoutines_;
};
