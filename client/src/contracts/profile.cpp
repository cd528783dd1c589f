/*
 * Runs the edit on the stored record, then signals unconditionally, even when nothing differs.
 */
#include "contracts/profile.h"

void Profile::write(const std::function<void(wire::PlayerData &)> &edit)
{
    edit(myPlayerData_);
    Q_EMIT changed();
}
