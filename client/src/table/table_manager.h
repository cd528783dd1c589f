#pragma once

#include "contracts/subsystem_context.h"
#include "contracts/table_seams.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "platform/routine.h"
#include "table/card.h"
#include "table/player_item.h"
#include "table/sit_and_go_panel.h"
#include "table/table_listener.h"
#include "table/table_pictures.h"
#include "table/you_panel_manager.h"
#include "wire/reply_records.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

class Profile;
class ProfileEditing;
class TableLayout;
struct StartingValues;

/// @brief One hand at the table as the server drives it: the seats, blinds, cards, turns,
/// actions, pots, the win presentation and the table reset.
///
/// Owns the table's state and its controls on the game screen: the five seat views
/// (Players, by place), the action panel, the pot, the board, the win labels and banner,
/// the card slots, the deck and the running card routines. It reads the table choice
/// (StartingValues) that the lobby writes, and changes the profile's chips only through
/// ProfileEditing. Room entry reaches it as TableSeating.
class TableManager : public QObject, public TableSeating
{
    Q_OBJECT
    Q_PROPERTY(Node *tableRoot MEMBER tableRoot CONSTANT)
    Q_PROPERTY(QList<PlayerItem *> Players MEMBER Players CONSTANT)
    Q_PROPERTY(YouPanelManager *youPanel MEMBER youPanel CONSTANT)
    Q_PROPERTY(Node *potBoard MEMBER potBoard CONSTANT)
    Q_PROPERTY(Node *potTxtBoard MEMBER potTxtBoard CONSTANT)
    Q_PROPERTY(Node *potTextParent MEMBER potTextParent CONSTANT)
    Q_PROPERTY(Label *potText MEMBER potText CONSTANT)
    Q_PROPERTY(QList<Label *> sidePotTxt MEMBER sidePotTxt CONSTANT)
    Q_PROPERTY(Node *centerCardPos MEMBER centerCardPos CONSTANT)
    Q_PROPERTY(QList<Label *> winShareTxt MEMBER winShareTxt CONSTANT)
    Q_PROPERTY(Node *winHandBg MEMBER winHandBg CONSTANT)
    Q_PROPERTY(Label *winHandTxt MEMBER winHandTxt CONSTANT)
    Q_PROPERTY(Label *winCaption MEMBER winCaption CONSTANT)
    Q_PROPERTY(Node *winnerGlow MEMBER winnerGlow CONSTANT)
    Q_PROPERTY(Node *winChips MEMBER winChips CONSTANT)
    Q_PROPERTY(Label *chipsTxt MEMBER chipsTxt CONSTANT)
    Q_PROPERTY(Button *sitOutBtn MEMBER sitOutBtn CONSTANT)
    Q_PROPERTY(SitAndGoPanel *sitAndGo MEMBER sitAndGo CONSTANT)

public:
    /// The seams of the table besides the common context.
    struct Seams
    {
        const Profile &profile;
        ProfileEditing &profileEditing;
        const StartingValues &startingValues;
        const ChipFormats &chips;
        RoomExit &roomExit;
        HandExperience &experience;
    };

    static constexpr int seatCount = 5;
    static constexpr double cardscale = 0.6;
    /// The longest time bank a seat's ring shows, in seconds.
    static constexpr qint32 maxTimeBank = 60;

    TableManager(
        const SubsystemContext &context, Seams seams, TablePictures pictures, QObject *parent = nullptr);
    ~TableManager() override;

    /// The start-up's reset: the deck back to 0..51 in order, empty card slots, the seat
    /// views hidden and empty, and the deal routine stopped.
    void ResetForStartUp();

    /// The owner of the timed routines its handlers run.
    [[nodiscard]] RoutineOwner *routines() { return &routines_; }

    /// The place round the table (0 is the local player) of server seat @p serverSeat.
    [[nodiscard]] int GetLocalSeat(qint32 serverSeat) const;

    // TableSeating
    [[nodiscard]] bool processingWinShares() const override { return ProcessingWinShares; }
    void SetYou(qint32 seat, qint32 wait) override;
    void SeatPlayer(const wire::PlayerJoinResponseData &record, bool watching) override;
    bool EmptySeat(qint32 serverSeat) override;
    void Reset() override;
    [[nodiscard]] bool inHand() const override;

    void StopAllPlayersTimer();
    void ShowDealerIcon(int place);

    /// Adds @p listener, told of the hand after the table's own handling of each event; it
    /// must outlive the table or be removed first.
    void addListener(TableListener *listener) { listeners_.append(listener); }
    void removeListener(TableListener *listener) { listeners_.removeAll(listener); }

    // Handlers of the received events, named after their events.
    Routine OnBlindBetConnected(std::optional<wire::BlindBet> record);
    Routine OnPassCardConnected(std::optional<wire::PassCard> record);
    void OnCardOpenConnected(const std::optional<wire::CardOpen> &record);
    void OnCenterCardOpenConnected(const std::optional<wire::CenterCardOpenResponse> &record);
    void OnStartPlayConnected(const std::optional<wire::StartPlay> &record);
    void OnCurrPlayConnected(const std::optional<wire::CurrPlay> &record);
    void OnBETConnected(const std::optional<wire::Bet> &record);
    void OnRAISEConnected(const std::optional<wire::Raise> &record);
    void OnCHECKConnected(const std::optional<wire::Check> &record);
    void OnFOLDConnected(const std::optional<wire::Fold> &record);
    void OnALLINConnected(const std::optional<wire::Allin> &record);
    void OnChipsUpdateConnected(const std::optional<wire::ChipsUpdate> &record);
    void OnWinConnected(const std::optional<wire::Win> &record);
    void OnStartWinShareConnected(const std::optional<wire::StartWinShare> &record);
    void OnChipsShareConnected(const std::optional<wire::ChipsShare> &record);
    void OnChipsShare2Connected(const std::optional<wire::ChipsShare> &record);
    void OnChipsShareLossConnected(const std::optional<wire::ChipsShareLoss> &record);
    void OnNoChipsRemoveConnected(const std::optional<wire::NoChipsRemove> &record);
    void OnResetConnected(const std::optional<wire::Reset> &record);
    void OnRevealCardsConnected(const std::optional<wire::RevealCards> &record);
    /// Table talk is the listeners' (TableTalk draws it).
    void OnTableTalkConnected(const std::optional<wire::TableTalk> &record);
    void OnSitOutConnected(const std::optional<wire::SitOutResponse> &record);
    void OnStandUpConnected(const std::optional<wire::StandUp> &record);
    void OnSitAndGoConnected(const std::optional<wire::SitAndGo> &record);
    void OnSitAndGoPlaceConnected(const std::optional<wire::SitAndGoPlace> &record);

    /// Asks the server to sit the local player out from the next hand on, or, while sitting
    /// out, to deal them in again.
    void SitOutBtnClicked();

    // The cards: dealing and their animations.
    void StartCardPassingProcess();
    void CenterCardRender(int index, QPointF target);
    void FlipOff(Card *card, int slot);
    void AnimateFoldCards(qint32 seat);
    void StopAllCardAnimations();

    // The controls on the game screen.
    Node *tableRoot;
    QList<PlayerItem *> Players;
    YouPanelManager *youPanel;
    Node *potBoard;
    Node *potTxtBoard;
    Node *potTextParent;
    Label *potText;
    /// The side pots beside the main pot, in the server's order; a pot without chips has no
    /// text.
    QList<Label *> sidePotTxt;
    Node *centerCardPos;
    /// The win-amount labels, used one per share in a hand.
    QList<Label *> winShareTxt;
    Node *winHandBg;
    Label *winHandTxt;
    /// Who won what with which hand, one line per share shown so far.
    Label *winCaption;
    /// The light on the seat of the winner being shown.
    Node *winnerGlow;
    /// The pot's chips on their way to the winner being shown.
    Node *winChips;
    /// The signed-in player's balance at the table.
    Label *chipsTxt;
    /// "Sit out next hand", or "I'm back" while sitting out; offered by a server whose join
    /// events say who sits out.
    Button *sitOutBtn;
    /// The level, blinds, prizes, places and result of a Sit & Go (hidden at cash tables).
    SitAndGoPanel *sitAndGo;

    // The hand's state.
    qint32 you = 0;
    qint32 wait = 0;
    qint32 SmallBlindBetSeatIndex = -1;
    qint32 BigBlindBetSeatIndex = -1;
    QList<wire::ChipsShare> WinnersArr;
    bool ProcessingWinShares = false;
    /// The main pot and the side pots as the server last named them, less the shares already
    /// paid from them; empty when the server names only a total (the pot text then shows it).
    QList<qint64> shownPots;

    // The card slots: dealt face down and face up by slot (server seat, and server seat + 5
    // for the second card), and the board.
    QList<QPointer<Card>> cards;
    QList<QPointer<Card>> openCards;
    QList<QPointer<Card>> centerCards;
    /// The hand's deck as card values; -1 (or any value outside 0 to 51) is a card the
    /// player may not see.
    QList<qint32> totalCards2;
    /// The running deal routine, if any.
    RoutineHandle dealHandle;
    /// The deal's and the board's card animations.
    QList<RoutineHandle> activeCardAnimations;
    /// The showdown's turn-ups of the other players' cards.
    QList<RoutineHandle> revealAnimations;
    /// The running win presentation, if any.
    RoutineHandle winShareHandle;

private:
    /// What asked for a table reset: the end of the win presentation, or anything else.
    enum class ResetCause { Presentation, Other };

    [[nodiscard]] std::optional<int> placeOf(qint32 serverSeat, const char *where) const;
    [[nodiscard]] QString compact(qint64 amount) const;
    [[nodiscard]] QString full(qint64 amount) const;
    void resetTable(ResetCause cause);
    void setOwnChips(qint32 serverSeat, qint64 chips);
    /// Asks the server for the profile again (the balance a Sit & Go's buy-in or prize changed).
    void refreshBalance();
    void writeDeck(int from, const QString &values, int count);
    Card *makeCard(const QString &sprite, const QString &spokenName = {});
    void destroyCard(QPointer<Card> &slot);
    void record(const RoutineHandle &handle) { activeCardAnimations.append(handle); }
    template<typename F> void notify(F &&tell)
    {
        for (TableListener *listener : QList<TableListener *>(listeners_))
            tell(*listener);
    }
    [[nodiscard]] PlayerItem *viewOfSeat(qint32 serverSeat) const;
    void showPots();
    /// The pot as one total, from the server's decimal text.
    void showTotal(const QString &digits);
    void sweepBets();
    [[nodiscard]] bool betsInFlight() const;
    [[nodiscard]] bool shownDown() const;
    [[nodiscard]] QList<int> openedBoard() const;
    [[nodiscard]] QString winningHand(const wire::ChipsShare &share) const;
    [[nodiscard]] QString shareCaption(const wire::ChipsShare &share, const PlayerItem &winner) const;
    void payShare(const wire::ChipsShare &share, Label *label, Label *stackText, QPointF labelTarget);
    void highlightHand(const wire::ChipsShare &share);
    void clearHighlight();
    void clearShowdown();

    Routine ProcessWinShares();
    Routine CardPassingLoop();
    void DealCardToPlayer(qint32 seat, bool first);
    Routine CallFrontCardRender(int slot, QPointF target, qint32 seat);
    Routine CarToPos(QPointF start, QPointF target, QPointer<Card> card, qint32 seat, int slot);
    Routine OtherRotate(QPointer<Card> card, int slot);
    Routine FlipOffRoutine(QPointer<Card> card, int slot, bool reveal);
    Routine CallOpenCardRender(qint32 value, int slot, QPointF position, bool reveal);
    Routine FlipON(QPointer<Card> card, int slot);
    Routine CenterCardToPos(
        QPointF start, QPointF target, QPointer<Card> card, QString face, QString spokenName);
    Routine MoveCardToPot(QPointer<Card> card);

    SubsystemContext context_;
    Seams seams_;
    TablePictures pictures_;
    const TableLayout &layout_;
    RoutineOwner routines_;
    /// The local player was dealt cards in the running hand: its presentation's reset earns
    /// the experience step.
    bool dealtThisHand_ = false;
    /// A hand runs from its blinds until it is decided ("WIN") or the table resets.
    bool handRunning_ = false;
    /// The local player folded in the running hand.
    bool foldedThisHand_ = false;
    QList<TableListener *> listeners_;
    /// Server seats that folded in the running hand before its deal began.
    QSet<qint32> foldedBeforeDeal_;
    /// Server seats that folded in the running hand.
    QSet<qint32> folded_;
    /// How many board cards the running hand has opened.
    int boardOpened_ = 0;
    /// "WIN" swept the last street's bets into the pot: the presentation waits for them.
    bool sweptForWin_ = false;
    /// The cards lifted out of the board for the hand being shown.
    QList<QPointer<Card>> raisedCards_;
    /// The chips in the middle when the running betting round began (the server's pot at its
    /// board card, or nothing before the flop), and each seat's bet in this round as the felt
    /// shows it: together the pot a quick bet is sized from.
    /// The server said the local player sits out.
    bool sittingOut_ = false;
    void showSittingOut(bool sittingOut);
    qint64 roundStartPot_ = 0;
    QMap<qint32, qint64> roundBets_;
    [[nodiscard]] qint64 potBeforeCall() const;
};
