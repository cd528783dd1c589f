#pragma once

#include <QtGlobal>

/// @brief The current table choice: the room's entry fee and number. The lobby owns and
/// writes it while the player picks a table; the table reads it for every table request.
struct StartingValues
{
    qint64 startBet = 100;
    qint32 room = 0;
};
