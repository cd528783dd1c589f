#pragma once

#include "shop/avatar_catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

/// @brief The table's pictures: the 52 card faces by card value, the card back, the six
/// action badges, the dealer button, the turn-timer ring, the table backgrounds and the
/// avatars with their frames.
struct TablePictures
{
    /// The card faces, by card value (suit value / 13, rank value % 13).
    QStringList cardSprites;
    /// The back shown on every face-down card.
    QString frontCardSprite;
    /// The badge of each kind of action, by its picture index (see ActionType).
    QStringList betSprite;
    QString dealer;
    QString timerRing;
    /// The table pictures the lobby picks one from for each room.
    QStringList TableImages;
    AvatarCatalogue avatars;

    /// The face of card @p value; the back for a value outside 0 to 51 (a hidden card) or a
    /// set without faces.
    [[nodiscard]] QString cardFace(qint32 value) const;

    /// The pictures named by the asset catalogue, resolved against @p base.
    [[nodiscard]] static TablePictures fromAssetCatalogue(const QByteArray &catalogue, const QString &base);
    /// The app's own catalogue (":/assets/catalogue.json" as "qrc:/assets/..." URLs); no
    /// pictures when the resources do not carry it, as in the unit tests.
    [[nodiscard]] static TablePictures standard();
};
