// The picture loader of the profile photo: the bytes of a file as the gallery hands them
// over, and the same bytes as the Base64 text the preferences keep. A picture it returns
// holds no more pixels than the loader allows and survives resampling and copying.
#include "fuzz_support.h"
#include "platform/picture_sources.h"
#include "shop/textures.h"

#include <QByteArray>

namespace {

void checkPicture(const std::optional<QImage> &image, int width, int height)
{
    if (!image)
        return;
    if (image->isNull() || qint64(image->width()) * image->height() > PictureFiles::kMaxSourcePixels)
        fuzz::fail("the loader returned a null or oversized picture");
    const QImage scaled = Textures::ScaleTexture(*image, width, height);
    if (scaled.width() != width || scaled.height() != height)
        fuzz::fail("resampling gave another size than asked");
    if (Textures::duplicateTexture(*image).size() != image->size())
        fuzz::fail("a copy has another size");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The target size of the resampling comes from the input too, kept small.
    const int width = size > 0 ? 1 + data[0] % 48 : 1;
    const int height = size > 1 ? 1 + data[1] % 48 : 1;
    checkPicture(PictureFiles::decode(QByteArray(bytes)), width, height);
    checkPicture(Textures::FromBase64(QString::fromLatin1(bytes.toBase64())), width, height);
    // The preferences hold text: a damaged Base64 value must be refused, not misread.
    checkPicture(Textures::FromBase64(QString::fromLatin1(bytes)), width, height);
    return 0;
}
