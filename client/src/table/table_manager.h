#pragma once

#include "contracts/subsystem_context.h"
#include "platform/routine.h"
#include "wire/reply_records.h"

#include <QList>
#include <QObject>
#include <optional>

class Node;
class Profile;
class ProfileEditing;
struct StartingValues;

/// @brief One hand at the table as the server drives it: blinds, cards, turns, actions, pots, the win
/// presentation.
///
/// Owns the table's state: the card slots, the deck and the running deal routine. It reads
/// the table choice (StartingValues) that the lobby writes, and changes the profile's chips
/// only through ProfileEditing.
class TableManager : public QObject
{
    Q_OBJECT

public:
    TableManager(const SubsystemContext &context, const Profile &profile, ProfileEditing &profileEditing,
        const StartingValues &startingValues, QObject *parent = nullptr);

    /// The start-up's reset: the deck back to 0..51 in order, empty card slots, the seat
    /// views hidden and the deal routine stopped.
    void ResetForStartUp();

    /// The owner of the timed routines its handlers run.
    [[nodiscard]] RoutineOwner *routines() { return &routines_; }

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

    // The card slots: 10 dealt, 10 shown face up, 5 on the board.
    QList<Node *> cards;
    QList<Node *> openCards;
    QList<Node *> centerCards;
    /// The card indices; each hand's deck replaces them.
    QList<qint32> totalCards2;
    /// The running deal routine, if any.
    RoutineHandle dealHandle;

private:
    void createCardSlots();

    SubsystemContext context_;
    const Profile &profile_;
    ProfileEditing &profileEditing_;
    const StartingValues &startingValues_;
    RoutineOwner routines_;
};
