#pragma once

#include "platform/picture_sources.h"

#include <QStringList>

/// @brief A gallery that records each request and answers when the test says so.
class FakeGalleryPicker : public GalleryPicker
{
public:
    MediaPermission pickImage(const QString &title, const QString &mimeType, PicturePathCallback done,
        NoChooserCallback noChooser) override
    {
        titles.append(title);
        mimeTypes.append(mimeType);
        pending = std::move(done);
        pendingNoChooser = std::move(noChooser);
        return permission;
    }

    /// The device turned out to have no chooser to show.
    void noChooser()
    {
        NoChooserCallback callback = std::move(pendingNoChooser);
        pending = {};
        pendingNoChooser = {};
        if (callback)
            callback();
    }

    /// The player chose @p path (empty: cancelled).
    void choose(const QString &path)
    {
        PicturePathCallback done = std::move(pending);
        pending = {};
        pendingNoChooser = {};
        if (done)
            done(path);
    }

    MediaPermission permission = MediaPermission::Granted;
    QStringList titles;
    QStringList mimeTypes;
    PicturePathCallback pending;
    NoChooserCallback pendingNoChooser;
};

/// @brief A camera that records each request and answers when the test says so.
class FakeCameraCapture : public CameraCapture
{
public:
    MediaPermission takePicture(int maxSize, PicturePathCallback done) override
    {
        maxSizes.append(maxSize);
        pending = std::move(done);
        return permission;
    }

    [[nodiscard]] bool hasCamera() const override { return present; }

    void capture(const QString &path)
    {
        PicturePathCallback done = std::move(pending);
        pending = {};
        if (done)
            done(path);
    }

    MediaPermission permission = MediaPermission::Granted;
    bool present = true;
    QList<int> maxSizes;
    PicturePathCallback pending;
};
