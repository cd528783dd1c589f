/*
 * Converts pictures between Base64 text and QImage, and resamples or copies them. The two
 * preference readers differ only in their key: both go through readKey and then FromBase64, and a
 * failure at either step comes back as an empty optional. ScaleTexture does its arithmetic on
 * float samples with the small helpers at the top and rounds once, when the pixel is written.
 */
#include "shop/textures.h"

#include "contracts/static_strings.h"
#include "platform/log.h"
#include "platform/picture_sources.h"
#include "platform/prefs.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

namespace Textures {

namespace {

    std::optional<QImage> readKey(const Prefs &prefs, const QString &key)
    {
        const QString stored = prefs.getString(key);
        if (stored.isEmpty())
            return std::nullopt;
        return FromBase64(stored);
    }

    // Colour channels on the 0 to 255 scale, kept as floats so that the fractions of the three
    // blends for a pixel survive until channel rounds them.
    struct Sample
    {
        float r, g, b, a;
    };

    // Clamping repeats the edge pixels, which ScaleTexture relies on: its neighbours can lie at -1
    // or at the width or height.
    Sample texel(const QImage &image, int x, int y)
    {
        const QRgb p = image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
        return { float(qRed(p)), float(qGreen(p)), float(qBlue(p)), float(qAlpha(p)) };
    }

    // Linear blend: t = 0 gives a, t = 1 gives b, and 100 to 200 at t = 0.25 gives 125.
    Sample mix(const Sample &a, const Sample &b, float t)
    {
        return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
    }

    int channel(float value)
    {
        return std::clamp(int(std::lround(value)), 0, 255);
    }

} // namespace

std::optional<QImage> ReadAvatarTexture(const Prefs &prefs)
{
    return readKey(prefs, StaticStrings::KEY_AVATAR_TEX);
}

std::optional<QImage> ReadCustomAvatarTexture(const Prefs &prefs)
{
    return readKey(prefs, StaticStrings::KEY_CUSTOM_AVATAR);
}

std::optional<QImage> FromBase64(const QString &base64)
{
    const auto decoded
        = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return PictureFiles::decode(decoded.decoded);
}

// A null picture cannot be saved, so the buffer stays empty and so does the returned text, which
// FromBase64 reads back as no picture.
QString ToBase64Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

QImage ScaleTexture(const QImage &source, int targetWidth, int targetHeight)
{
    if (source.isNull() || targetWidth <= 0 || targetHeight <= 0)
        return {};
    QImage::Format format = source.format();
    // setPixelColor does not work on indexed or monochrome images, so the target gets a format
    // that holds direct colours.
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono
        || format == QImage::Format_MonoLSB)
        format = QImage::Format_ARGB32;
    QImage target(targetWidth, targetHeight, format);
    if (target.isNull())
        return {};
    const auto width = float(source.width());
    const auto height = float(source.height());
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            // Shrinking a width of 4 to 2, x = 1 gives u = 0.5 and sx = 1.5, so texels 1 and 2 are
            // averaged. At x = 0, sx is -0.5 and x0 is -1: both neighbours clamp to texel 0.
            const float u = float(x) / float(targetWidth);
            const float v = float(y) / float(targetHeight);
            // Texel centres are at half-texel offsets: a sample exactly on a centre reads
            // that texel alone.
            const float sx = u * width - 0.5F;
            const float sy = v * height - 0.5F;
            const float fx = std::floor(sx);
            const float fy = std::floor(sy);
            const int x0 = int(fx);
            const int y0 = int(fy);
            const float tx = sx - fx;
            const float ty = sy - fy;
            const Sample top = mix(texel(source, x0, y0), texel(source, x0 + 1, y0), tx);
            const Sample bottom = mix(texel(source, x0, y0 + 1), texel(source, x0 + 1, y0 + 1), tx);
            const Sample s = mix(top, bottom, ty);
            target.setPixelColor(x, y, QColor(channel(s.r), channel(s.g), channel(s.b), channel(s.a)));
        }
    }
    return target;
}

QImage duplicateTexture(const QImage &source)
{
    QImage copy = source.convertToFormat(QImage::Format_ARGB32);
    // convertToFormat shares the pixels when the format already matches.
    copy.detach();
    return copy;
}

std::optional<QImage> AvatarRead(qint32)
{
    Log::error(QStringLiteral("TODO: handle Avatar of Users"));
    return std::nullopt;
}

} // namespace Textures
