#include "table/turn_alert.h"

#include "contracts/static_strings.h"
#include "platform/prefs.h"
#include "platform/window_attention.h"
#include "table/table_manager.h"
#include "ui/audio_manager.h"

TurnAlert::TurnAlert(
    const TableManager &table, AudioManager &audio, const Prefs &prefs, WindowAttention &attention)
    : table_(table)
    , audio_(audio)
    , prefs_(prefs)
    , attention_(attention)
{ }

bool TurnAlert::enabled(const Prefs &prefs)
{
    return prefs.getInt(StaticStrings::KEY_TURN_ALERT, 1) == 1;
}

void TurnAlert::turnStarted(const wire::StartPlay &, bool mine)
{
    // The table already sounds the local turn; at the front window a second sound would
    // only double it, so the alert speaks up only for a player looking elsewhere.
    if (!mine || !table_.youPanel->shown() || !enabled(prefs_) || attention_.windowActive())
        return;
    audio_.PlaySfx(SfxType::YourTurn);
    attention_.requestAttention();
}
