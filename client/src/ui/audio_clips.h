#pragma once

#include "ui/audio_manager.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

/// @brief The music tracks and effect clips the layout supplies, as the asset catalogue
/// lists them: "music" is a list of {"name", "file"}, "sounds" a list of {"type", "file"}
/// where "type" is an SfxType member name.
struct AudioClips
{
    QList<QUrl> music;
    QList<SfxEntry> sfx;

    /// Reads @p catalogueJson; files resolve against @p assetsBase (a folder URL ending in
    /// "/"). A sound of an unknown kind is skipped with a warning; an entry without a file
    /// keeps its kind with an empty clip. Unreadable JSON gives no clips and a warning.
    [[nodiscard]] static AudioClips fromCatalogue(const QByteArray &catalogueJson, const QUrl &assetsBase);
};
