#pragma once

#include <QList>
#include <QString>

/// @brief The deck a "PassCard" carries: 52 card values, comma-separated, in deck order
/// (-1 for a card the player may not see).
namespace Shuffle {

/// Writes the values of @p shuffle into @p deck, which grows to 52 entries when shorter.
/// A value that is missing, empty or not a decimal number leaves its entry as it was and
/// is logged as an error; pieces beyond the 52nd are ignored.
void ReadInto(const QString &shuffle, QList<qint32> &deck);

} // namespace Shuffle
