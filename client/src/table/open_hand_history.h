#pragma once

#include "table/hand_history.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

/// @brief Writes kept hands in the Open Hand History JSON format (version 1.4.6), which hand
/// trackers and replayers read: one `{"ohh": {...}}` object per line.
///
/// A hand holds only what the player saw of it: their own cards, the board that opened,
/// other players' cards only where they were shown. Players are numbered by their seat
/// (server seat + 1). Every chip is accounted for: the blinds, each action's chips from the
/// stack, and the pots with what each winner took from them. A bet nobody called is written
/// as it was placed; the part of it above every other player's chips in the hand came back,
/// so the pots hold the actions' chips less that part, and the wins are the pots.
namespace OpenHandHistory {

inline constexpr const char *specVersion = "1.4.6";
inline constexpr const char *siteName = "Felt";
/// Play chips, under a code of the site's own.
inline constexpr const char *currency = "FELT";

/// The hand @p hand as an `ohh` object; @p clientVersion is the exporting client's.
[[nodiscard]] QJsonObject hand(const HandRecord &hand, const QString &clientVersion);
/// @p hands, each as `{"ohh": ...}` on a line of its own, oldest first.
[[nodiscard]] QByteArray document(const QList<HandRecord> &hands, const QString &clientVersion);
/// A card value (0 to 51) as the format writes it: rank then suit ("As", "Td", "2c"); empty
/// for a card not seen.
[[nodiscard]] QString card(int value);

} // namespace OpenHandHistory
