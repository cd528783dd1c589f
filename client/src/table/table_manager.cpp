#include "table/table_manager.h"

#include "core/poker_manager.h"

TableManager::TableManager(PokerManager &manager)
    : QObject(&manager)
    , manager_(manager)
{ }

Routine TableManager::OnBlindBetConnected(std::optional<wire::BlindBet>)
{
    co_return;
}

Routine TableManager::OnPassCardConnected(std::optional<wire::PassCard>)
{
    co_return;
}

void TableManager::OnCardOpenConnected(const std::optional<wire::CardOpen> &)
{ }

void TableManager::OnCenterCardOpenConnected(const std::optional<wire::CenterCardOpenResponse> &)
{ }

void TableManager::OnStartPlayConnected(const std::optional<wire::StartPlay> &)
{ }

void TableManager::OnCurrPlayConnected(const std::optional<wire::CurrPlay> &)
{ }

void TableManager::OnBETConnected(const std::optional<wire::Bet> &)
{ }

void TableManager::OnRAISEConnected(const std::optional<wire::Raise> &)
{ }

void TableManager::OnCHECKConnected(const std::optional<wire::Check> &)
{ }

void TableManager::OnFOLDConnected(const std::optional<wire::Fold> &)
{ }

void TableManager::OnALLINConnected(const std::optional<wire::Allin> &)
{ }

void TableManager::OnChipsUpdateConnected(const std::optional<wire::ChipsUpdate> &)
{ }

void TableManager::OnWinConnected(const std::optional<wire::Win> &)
{ }

void TableManager::OnStartWinShareConnected(const std::optional<wire::StartWinShare> &)
{ }

void TableManager::OnChipsShareConnected(const std::optional<wire::ChipsShare> &)
{ }

void TableManager::OnChipsShare2Connected(const std::optional<wire::ChipsShare> &)
{ }

void TableManager::OnChipsShareLossConnected(const std::optional<wire::ChipsShareLoss> &)
{ }

void TableManager::OnNoChipsRemoveConnected(const std::optional<wire::NoChipsRemove> &)
{ }

void TableManager::OnResetConnected(const std::optional<wire::Reset> &)
{ }

void TableManager::OnRevealCardsConnected(const std::optional<wire::RevealCards> &)
{ }
