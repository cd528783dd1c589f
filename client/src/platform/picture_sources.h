#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// @brief What the device answered when a picture source asked for its permission.
enum class MediaPermission { Denied, Granted, ShouldAsk };

/// The result's name as the log writes it ("Denied", "Granted", "ShouldAsk").
[[nodiscard]] QString permissionName(MediaPermission permission);

/// Called once with the chosen file's path; an empty path means the player cancelled, was
/// refused permission, or the source had nothing to give.
using PicturePathCallback = std::function<void(const QString &path)>;

/// Called instead of the path callback when the device has no chooser to show at all, so
/// that the caller can offer one of its own.
using NoChooserCallback = std::function<void()>;

/// @brief The device's gallery: lets the player choose one picture file.
class GalleryPicker
{
public:
    virtual ~GalleryPicker() = default;

    /// Shows the chooser titled @p title for files of @p mimeType and returns at once with
    /// the permission result; @p done follows later, on the main thread, or @p noChooser
    /// (perhaps before this returns) when no chooser could be shown.
    virtual MediaPermission pickImage(
        const QString &title, const QString &mimeType, PicturePathCallback done, NoChooserCallback noChooser)
        = 0;
};

/// @brief The device's camera: takes one photo and stores it as a JPEG file.
class CameraCapture
{
public:
    virtual ~CameraCapture() = default;

    /// Takes one photo with the default camera, at most @p maxSize pixels on its longer
    /// side, and returns at once; @p done follows later, on the main thread.
    virtual MediaPermission takePicture(int maxSize, PicturePathCallback done) = 0;
    /// Whether the machine has a camera at all.
    [[nodiscard]] virtual bool hasCamera() const = 0;
};

/// @brief The picture sources the app is given; null members are replaced by the desktop's.
struct PictureSources
{
    GalleryPicker *gallery = nullptr;
    CameraCapture *camera = nullptr;
};

/// @brief Reading picture files and encoded pictures that come from outside: only PNG and
/// JPEG, and never a picture whose header claims more pixels than kMaxSourcePixels, so a
/// hostile file cannot make the decoder allocate without bound.
namespace PictureFiles {

/// The most pixels a source picture may have before it is scaled down: 32 megapixels,
/// 128 MiB decoded, the same bound as Qt's own default allocation limit for readers.
inline constexpr qint64 kMaxSourcePixels = 32LL * 1024 * 1024;

/// @p size scaled down so that its longer side is at most @p maxSize, keeping the aspect
/// ratio (never scaled up; each side at least 1).
[[nodiscard]] QSize fitWithin(QSize size, int maxSize);

/// The picture in the file at @p path, its longer side scaled down to at most @p maxSize;
/// none when the file is missing, is not PNG or JPEG, claims too many pixels or does not
/// decode.
[[nodiscard]] std::optional<QImage> load(const QString &path, int maxSize);

/// The PNG or JPEG picture encoded in @p bytes at its own size, under the same limits.
[[nodiscard]] std::optional<QImage> decode(const QByteArray &bytes);

/// The PNG and JPEG files directly in @p folders (judged by their names), newest first, at
/// most @p limit of them; a folder that is missing or listed twice adds nothing.
[[nodiscard]] QStringList recentIn(const QStringList &folders, int limit);

} // namespace PictureFiles
