#include "table/table_manager.h"

#include "contracts/starting_values.h"

TableManager::TableManager(const SubsystemContext &context, const Profile &profile,
    ProfileEditing &profileEditing, const StartingValues &startingValues, QObject *parent)
    : QObject(parent)
    , context_(context)
    , profile_(profile)
    , profileEditing_(profileEditing)
    , startingValues_(startingValues)
{
    createCardSlots();
}

void TableManager::ResetForStartUp()
{
    totalCards2.clear();
    for (qint32 card = 0; card < 52; ++card)
        totalCards2.append(card);
    createCardSlots();
    // The seat views (Players) arrive with the table's screen; until then there are none to
    // hide.
    if (dealHandle.running())
        dealHandle.stop();
    dealHandle = {};
}

void TableManager::createCardSlots()
{
    cards = QList<Node *>(10, nullptr);
    openCards = QList<Node *>(10, nullptr);
    centerCards = QList<Node *>(5, nullptr);
}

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
