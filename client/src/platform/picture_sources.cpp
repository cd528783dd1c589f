/*
 * Turns picture files and encoded bytes into images, and lists candidate files in folders. load()
 * and decode() each set up a reader and pass it to the same read(), which checks format, claimed
 * size and pixel count in that order before it decodes. A refusal there is logged and comes back
 * as an empty optional. recentIn() goes by file names alone, so a path it returns can still be
 * refused by load().
 */
#include "platform/picture_sources.h"

#include "platform/log.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

QString permissionName(MediaPermission permission)
{
    switch (permission) {
    case MediaPermission::Denied:
        return QStringLiteral("Denied");
    case MediaPermission::Granted:
        return QStringLiteral("Granted");
    case MediaPermission::ShouldAsk:
        return QStringLiteral("ShouldAsk");
    }
    return QStringLiteral("Denied");
}

namespace PictureFiles {

namespace {

    // Checks the header before anything is decoded: the reader reports the size the file
    // claims without allocating the picture.
    std::optional<QImage> read(QImageReader &reader, int maxSize)
    {
        const QByteArray format = reader.format();
        // The format is empty when the reader recognises nothing, so a missing or unreadable file
        // also ends here.
        if (format != "png" && format != "jpeg") {
            Log::warning(QStringLiteral("Not a PNG or JPEG picture: ") + QString::fromLatin1(format));
            return std::nullopt;
        }
        const QSize claimed = reader.size();
        if (!claimed.isValid() || claimed.isEmpty()) {
            Log::warning(QStringLiteral("Picture without a readable size"));
            return std::nullopt;
        }
        // Widened before multiplying, since two int sides can overflow int. 8192 x 4096 is exactly
        // the limit and passes; 8193 x 4096 is refused.
        if (qint64(claimed.width()) * claimed.height() > kMaxSourcePixels) {
            Log::warning(QStringLiteral("Picture refused: it claims %1 x %2 pixels")
                             .arg(claimed.width())
                             .arg(claimed.height()));
            return std::nullopt;
        }
        // Has to be set before read(), which then delivers the picture already scaled. decode()
        // passes 0 to keep the picture's own size.
        if (maxSize > 0)
            reader.setScaledSize(fitWithin(claimed, maxSize));
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            Log::warning(QStringLiteral("Picture does not decode: ") + reader.errorString());
            return std::nullopt;
        }
        return image;
    }

} // namespace

QSize fitWithin(QSize size, int maxSize)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxSize || maxSize <= 0)
        return size;
    // 4000 x 3000 with maxSize 1000 gives factor 0.25 and 1000 x 750. For 5000 x 2 with maxSize
    // 100 the short side rounds to 0, and the lower bound of 1 keeps the size from being empty.
    const double factor = double(maxSize) / longer;
    return { std::max(1, int(std::lround(size.width() * factor))),
        std::max(1, int(std::lround(size.height() * factor))) };
}

std::optional<QImage> load(const QString &path, int maxSize)
{
    if (path.isEmpty())
        return std::nullopt;
    QImageReader reader(path);
    // The format check in read() then judges the actual bytes: a JPEG named .png loads, a text
    // file named .png does not.
    reader.setDecideFormatFromContent(true);
    return read(reader, maxSize);
}

std::optional<QImage> decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    return read(reader, 0);
}

QStringList recentIn(const QStringList &folders, int limit)
{
    QFileInfoList found;
    QStringList seen;
    const QStringList patterns { QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg") };
    for (const QString &folder : folders) {
        // Resolves links and relative parts, so two spellings of one folder compare equal; it is
        // empty for a folder that does not exist.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.append(canonical);
        QDir dir(canonical);
        dir.setNameFilters(patterns);
        dir.setFilter(QDir::Files | QDir::Readable);
        found += dir.entryInfoList(); // name filters match without regard to case
    }
    // Sorted across all folders before the limit applies, so the newest files win whichever folder
    // holds them. Files with equal times keep the order of their folders.
    std::stable_sort(found.begin(), found.end(),
        [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    QStringList paths;
    for (const QFileInfo &file : found) {
        if (paths.size() >= limit)
            break;
        paths.append(file.absoluteFilePath());
    }
    return paths;
}

} // namespace PictureFiles
