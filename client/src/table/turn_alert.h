#pragma once

#include "table/table_listener.h"

class AudioManager;
class Prefs;
class TableManager;
class WindowAttention;

/// @brief Tells the player that the table waits for them: when their turn opens and the
/// action panel is up (no pre-action answered it), a short prompt sound and, while the
/// window is not active, the window's attention request. Off when "TurnAlert" is 0.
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
