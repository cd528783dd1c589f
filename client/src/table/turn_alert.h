#pragma once

#include "table/table_listener.h"

class AudioManager;
class Prefs;
class TableManager;
class WindowAttention;

/// @brief Tells a player who is looking elsewhere that the table waits for them: when their
/// turn opens, the action panel is up (no pre-action answered it) and the window is not
/// active, a short prompt sound and the window's attention request. At the active window the
/// table's own turn sound is enough. Off when "TurnAlert" is 0.
class TurnAlert : public TableListener
{
public:
    TurnAlert(const TableManager &table, AudioManager &audio, const Prefs &prefs, WindowAttention &attention);

    [[nodiscard]] static bool enabled(const Prefs &prefs);

    void turnStarted(const wire::StartPlay &record, bool mine) override;

private:
    const TableManager &table_;
    AudioManager &audio_;
    const Prefs &prefs_;
    WindowAttention &attention_;
};
