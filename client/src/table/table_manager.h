#pragma once

#include "platform/routine.h"
#include "wire/reply_records.h"

#include <QObject>
#include <optional>

class PokerManager;

/// @brief One hand at the table as the server drives it: blinds, cards, turns, actions, pots, the win
/// presentation.
class TableManager : public QObject
{
    Q_OBJECT

public:
    explicit TableManager(PokerManager &manager);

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

private:
    PokerManager &manager_;
    RoutineOwner routines_;
};
