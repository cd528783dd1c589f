#pragma once

#include <QImage>
#include <optional>

class Prefs;

/// @brief The picture helpers of the profile: pictures kept in the preferences, resampling
/// and copying.
namespace Textures {

/// The picture kept under "AvatarTex": none when the key is absent or empty, is not
/// Base64, or does not hold a PNG or JPEG picture.
[[nodiscard]] std::optional<QImage> ReadAvatarTexture(const Prefs &prefs);
/// The same with the key "CustomAvatar", where the chosen profile photo is kept.
[[nodiscard]] std::optional<QImage> ReadCustomAvatarTexture(const Prefs &prefs);
/// The picture encoded in @p base64 (standard alphabet, strict), or none.
[[nodiscard]] std::optional<QImage> FromBase64(const QString &base64);
/// @p image as the Base64 text of a PNG file.
[[nodiscard]] QString ToBase64Png(const QImage &image);

/// A @p targetWidth × @p targetHeight copy of @p source in its pixel format (indexed and
/// monochrome pictures come back as 32-bit ARGB). Each target pixel is the source sampled
/// bilinearly, in single precision, at the target pixel's corner nearest the origin,
/// (x / targetWidth, y / targetHeight): pixel centres sit at half-texel offsets and edges
/// are clamped. A null source or an empty target gives a null picture.
[[nodiscard]] QImage ScaleTexture(const QImage &source, int targetWidth, int targetHeight);

/// An independent copy of @p source with its own pixels, in 32-bit ARGB.
[[nodiscard]] QImage duplicateTexture(const QImage &source);

/// Another player's transmitted picture: not supported, so always none (logged as an
/// error). The social lists draw the catalogue avatar instead.
[[nodiscard]] std::optional<QImage> AvatarRead(qint32 base64Tex);

} // namespace Textures
