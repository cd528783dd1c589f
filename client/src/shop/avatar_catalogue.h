#pragma once

#include <QString>
#include <QStringList>

/// @brief The avatar pictures and frame visuals, by number: number n is the n-th entry.
/// Number 0 of each is the free look.
struct AvatarCatalogue
{
    /// Picture sources, by avatar number.
    QStringList AvatarSprites;
    /// Frame picture sources, by frame number.
    QStringList AvatarFrames;

    /// The avatar picture of @p index; any number outside the catalogue gives picture 0
    /// (empty when the catalogue is empty).
    [[nodiscard]] QString GetAvatarSprite(qint32 index) const;
    /// The frame visual of @p index; any number outside the catalogue gives frame 0.
    [[nodiscard]] QString GetAvatarFrameObject(qint32 index) const;

    /// The "avatars" and "frames" lists of the asset catalogue, resolved against @p base.
    [[nodiscard]] static AvatarCatalogue fromAssetCatalogue(const QByteArray &catalogue, const QString &base);
};
