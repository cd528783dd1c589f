/*
 * Follows a picture from the button press to the screen and the stored preferences. Pressing a
 * button makes the shop ask the fixture's gallery or camera, which hold the request until the test
 * answers with choose(), noChooser() or capture(); the answer is then loaded, scaled, shown in two
 * controls and on a plane, and saved. The pictures are real files in a temporary folder. Further
 * tests call the loading, storing and scaling functions directly, some with hand-built PNG bytes
 * whose header claims more than the data holds.
 */
#include "contracts/static_strings.h"
#include "platform/log.h"
#include "shop/textures.h"
#include "shop_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The encoder follows the format argument, not the suffix of the name. A failed save marks the
// test as failed but still returns the path.
QString writePicture(const QTemporaryDir &dir, const QString &name, QSize size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

// The CRC-32 that PNG puts after each chunk, worked bit by bit: the register starts as all ones
// and is inverted at the end.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
        // Without the cast a byte such as 0x89 could be sign-extended and would then flip the
        // upper 24 bits too.
        crc ^= quint8(c);
        // 0U - (crc & 1U) is all ones when the low bit is set and zero otherwise, so the constant
        // is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

QByteArray be32(quint32 v)
{
    QByteArray out(4, 0);
    // PNG numbers are big-endian whatever the host: 100000 is 0x000186A0 and gives the bytes 00 01
    // 86 A0.
    qToBigEndian(v, out.data());
    return out;
}

QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    // The length counts the data alone, while the checksum covers type and data. An empty IEND
    // chunk is therefore 4 + 4 + 0 + 4 = 12 bytes long.
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

// A well-formed PNG whose header claims @p width × @p height pixels, with a few bytes of
// image data.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // The explicit length keeps the zero bytes; without it the literal would end at the first of
    // them.
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// The folder is declared before the shop fixture, so it is destroyed after it and the picture
// files stay in place while a shop exists.
struct PhotoTest : ::testing::Test
{
    // Looks the photo up through f.shop on each call, so it follows when a test replaces the shop.
    ProfilePhoto &photo() { return *f.shop->profilePhoto; }

    QTemporaryDir dir;
    ShopFixture f;
};

TEST_F(PhotoTest, APickedPictureIsScaledToFitAndShownInBothPictureControls)
{
    const QString path = writePicture(dir, "wide.png", { 2000, 1000 });
    LogCapture log;
    photo().editPhotoBtn->press();
    EXPECT_TRUE(photo().editPhotoPanel->shown());
    photo().pickImageBtn->press();
    EXPECT_TRUE(photo().cameraScreenPanel->shown());
    EXPECT_EQ(f.gallery.titles, QStringList { "Select a PNG image" });
    EXPECT_EQ(f.gallery.mimeTypes, QStringList { "image/png" });
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Permission result: Granted")));

    f.gallery.choose(path);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Image path: ") + path));
    // The longer side is brought to 512: 2000 x 1000 is multiplied by 0.256 and becomes 512 x 256.
    EXPECT_EQ(photo().editRawImage->textureSize(), QSize(512, 256));
    EXPECT_EQ(photo().displayRawImage->textureSize(), QSize(512, 256));
    EXPECT_TRUE(photo().displayRawImage->source().startsWith(QStringLiteral("data:image/png;base64,")));
    ASSERT_NE(photo().quad(), nullptr);
    // The plane keeps a width of 1 and takes height / width as its height: 256 / 512 = 0.5.
    EXPECT_EQ(photo().quad()->planeScale, QVector3D(1, 0.5F, 1));
    EXPECT_EQ(photo().quad()->forward, photo().cameraForward);
    EXPECT_EQ(photo().quad()->position, photo().cameraPosition + photo().cameraForward * 2.5F);
}

TEST_F(PhotoTest, TheChosenPhotoIsKeptForTheNextStartButNotSent)
{
    photo().PickImage();
    f.gallery.choose(writePicture(dir, "tall.png", { 300, 900 }));
    const std::optional<QImage> kept = Textures::ReadCustomAvatarTexture(f.prefs);
    ASSERT_TRUE(kept.has_value());
    // 300 x 512 / 900 is 170.67, which rounds to 171.
    EXPECT_EQ(kept->size(), QSize(171, 512));
    EXPECT_TRUE(f.sender.sent.isEmpty());

    // A restart: a new shop on the same preferences shows the photo at once.
    f.shop = std::make_unique<ShopManager>(
        f.context(), f.profile, f.profile, f.menu(), f.gallery, f.camera, QList<ShopItemData> {});
    EXPECT_EQ(photo().editRawImage->textureSize(), QSize(171, 512));
    EXPECT_EQ(photo().displayRawImage->textureSize(), QSize(171, 512));
}

TEST_F(PhotoTest, AfterASignOutTheNextPlayerDoesNotSeeThePhoto)
{
    wire::PlayerData first;
    first.ID = 1;
    f.profile.fill(first);
    photo().PickImage();
    f.gallery.choose(writePicture(dir, "mine.png", { 64, 64 }));
    f.profile.SetChips(5); // the same player's refresh keeps it
    EXPECT_EQ(photo().displayRawImage->textureSize(), QSize(64, 64));

    f.prefs.deleteAll(); // what signing out does
    wire::PlayerData next;
    next.ID = 2;
    // A profile with another ID has to clear both controls, unlike the refresh above.
    f.profile.fill(next);
    EXPECT_TRUE(photo().displayRawImage->texture().isNull());
    EXPECT_TRUE(photo().editRawImage->source().isEmpty());
}

TEST_F(PhotoTest, ACancelledOrUnreadablePickChangesNothing)
{
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // An empty path is a cancelled pick. The other two are a text file named as a PNG and a file
    // that does not exist.
    for (const QString &path : { QString(), text.fileName(), dir.filePath("missing.png") }) {
        SCOPED_TRACE(path.toStdString());
        LogCapture log;
        photo().PickImage();
        f.gallery.choose(path);
        EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Image path: ") + path));
        // The load failure is logged exactly when there was a path to load; a cancel must not
        // produce it.
        EXPECT_EQ(log.contains(LogLevel::Info, QStringLiteral("Couldn't load texture from ") + path),
            !path.isEmpty());
        EXPECT_TRUE(photo().cameraScreenPanel->shown());
        EXPECT_EQ(photo().cameraWaitingTxt->text(),
            path.isEmpty() ? QStringLiteral("No picture was chosen.")
                           : QStringLiteral("That picture could not be opened."))
            << "the panel no longer says a picture is coming";
        EXPECT_EQ(photo().quad(), nullptr);
        EXPECT_TRUE(photo().editRawImage->texture().isNull());
        EXPECT_TRUE(photo().displayRawImage->source().isEmpty());
        EXPECT_FALSE(f.prefs.hasKey(StaticStrings::KEY_CUSTOM_AVATAR));
    }
}

TEST_F(PhotoTest, TheWaitingPanelSaysWhetherAPictureIsChosenOrTaken)
{
    photo().pickImageBtn->press();
    EXPECT_EQ(photo().cameraTitleTxt->text(), QStringLiteral("Choose a Picture"));
    EXPECT_EQ(photo().cameraWaitingTxt->text(), QStringLiteral("Waiting for your picture…"));
    EXPECT_EQ(f.gallery.titles.last(), QStringLiteral("Select a PNG image"));
    // The gallery request is still open here, so the same panel has to switch its title and icon
    // to the camera.
    photo().takePictureBtn->press();
    EXPECT_EQ(photo().cameraTitleTxt->text(), QStringLiteral("Camera"));
    EXPECT_TRUE(photo().cameraIcon->source().endsWith(u"camera.svg"));
}

TEST_F(PhotoTest, WithoutAChooserTheClientListsTheNewestPicturesOfThePictureFolders)
{
    QTemporaryDir other;
    const QString older = writePicture(dir, "older.png", { 40, 40 });
    // The upper-case suffix has to be accepted as well.
    const QString newer = writePicture(other, "Newer.JPG", { 60, 30 }, "JPEG");
    QFile notes(dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    QFile aged(older);
    // setFileTime() needs an open file, and ReadWrite opens it without truncating the picture as
    // WriteOnly would.
    ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
    // Both pictures were written moments apart; two days of difference make the newest-first order
    // certain.
    ASSERT_TRUE(
        aged.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    aged.close();
    // A folder that is missing or named twice adds nothing.
    photo().pictureFolders = { dir.path(), dir.filePath("missing"), other.path(), dir.path() };

    photo().pickImageBtn->press();
    f.gallery.noChooser();
    ASSERT_TRUE(photo().picturesPanel->shown());
    EXPECT_FALSE(photo().cameraScreenPanel->shown());
    // notes.txt is left out, and the folder named twice does not list older.png twice.
    ASSERT_EQ(photo().pictureFiles->count(), 2);
    auto *first = photo().pictureFiles->at<PictureFileRow>(0);
    EXPECT_EQ(first->nameTxt->text(), QStringLiteral("Newer.JPG"));
    EXPECT_EQ(first->chooseBtn->accessibleName(), QStringLiteral("Newer.JPG"));
    EXPECT_EQ(photo().pictureFiles->at<PictureFileRow>(1)->path, older);

    first->chooseBtn->press();
    EXPECT_FALSE(photo().picturesPanel->shown());
    EXPECT_TRUE(photo().cameraScreenPanel->shown());
    EXPECT_EQ(photo().editRawImage->textureSize(), QSize(60, 30));
    EXPECT_TRUE(f.prefs.hasKey(StaticStrings::KEY_CUSTOM_AVATAR));
}

TEST_F(PhotoTest, WithoutAChooserOrAnyPictureThePanelSaysSo)
{
    photo().pictureFolders = { dir.path() };
    photo().pickImageBtn->press();
    f.gallery.noChooser();
    EXPECT_FALSE(photo().picturesPanel->shown());
    EXPECT_TRUE(photo().cameraScreenPanel->shown());
    EXPECT_EQ(photo().cameraWaitingTxt->text(),
        QStringLiteral(
            "This device has no file chooser, and your picture folders hold no PNG or JPEG picture."));
}

TEST_F(PhotoTest, TwoPicksLeaveTwoPlanesAndRememberTheSecond)
{
    photo().PickImage();
    f.gallery.choose(writePicture(dir, "one.png", { 400, 400 }));
    PicturePlane *first = photo().quad();
    photo().PickImage();
    f.gallery.choose(writePicture(dir, "two.png", { 800, 200 }));
    EXPECT_EQ(photo().planeCount(), 2);
    // The first plane is kept, so its pointer stays usable while quad() moves on to the second.
    ASSERT_NE(photo().quad(), first);
    EXPECT_EQ(photo().quad()->planeScale, QVector3D(1, 0.25F, 1));
    EXPECT_EQ(first->planeScale, QVector3D(1, 1, 1));
    EXPECT_EQ(photo().editRawImage->textureSize(), QSize(512, 128));
}

TEST_F(PhotoTest, TheCameraTakesAPhotoWhenTheMachineHasOne)
{
    LogCapture log;
    // ShouldAsk does not stop the request: the panel opens and the picture is awaited all the
    // same.
    f.camera.permission = MediaPermission::ShouldAsk;
    photo().takePictureBtn->press();
    EXPECT_EQ(f.camera.maxSizes, QList<int> { 512 });
    EXPECT_TRUE(photo().cameraScreenPanel->shown());
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Permission result: ShouldAsk")));
    f.camera.capture(writePicture(dir, "shot.jpg", { 640, 480 }, "JPEG"));
    EXPECT_EQ(photo().displayRawImage->textureSize(), QSize(512, 384));
}

TEST_F(PhotoTest, WithoutACameraThePlayerIsToldSoAndNothingOpens)
{
    f.camera.present = false;
    photo().TakePicture();
    EXPECT_TRUE(f.camera.maxSizes.isEmpty());
    EXPECT_FALSE(photo().cameraScreenPanel->shown());
    EXPECT_EQ(f.toasts(), QStringList { "No camera was found on this device." });
}

TEST_F(PhotoTest, ACallbackAfterTheShopIsGoneIsIgnored)
{
    photo().PickImage();
    // The gallery still holds the callback of the pick; answering it now must neither reach the
    // destroyed shop nor store a photo.
    f.shop.reset();
    f.gallery.choose(writePicture(dir, "late.png", { 10, 10 }));
    EXPECT_FALSE(f.prefs.hasKey(StaticStrings::KEY_CUSTOM_AVATAR));
}

TEST(PictureFiles, LoadsAtMostTheLimitOnTheLongerSideKeepingTheAspectRatio)
{
    QTemporaryDir dir;
    struct Case
    {
        QSize file, loaded;
    };
    // 5000 x 3 would scale to a height of 0.31, so the short side is held at 1 pixel; 100 x 50
    // already fits and stays as it is.
    for (const Case &c : { Case { { 2000, 1000 }, { 512, 256 } }, Case { { 1000, 2000 }, { 256, 512 } },
             Case { { 100, 50 }, { 100, 50 } }, Case { { 5000, 3 }, { 512, 1 } } }) {
        SCOPED_TRACE(c.file.width());
        const std::optional<QImage> image = PictureFiles::load(writePicture(dir, "p.png", c.file), 512);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->size(), c.loaded);
    }
}

TEST(PictureFiles, RefusesAHeaderClaimingTooManyPixelsBeforeDecoding)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("huge.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The claim is 10,000,000,000 pixels while the image data is 8 bytes long, so the refusal
    // rests on the header.
    file.write(pngClaiming(100000, 100000));
    file.close();
    LogCapture log;
    EXPECT_FALSE(PictureFiles::load(file.fileName(), 512).has_value());
    EXPECT_FALSE(PictureFiles::decode(pngClaiming(100000, 100000)).has_value());
    EXPECT_EQ(log.lines(LogLevel::Warning),
        QStringList(2, QStringLiteral("Picture refused: it claims 100000 x 100000 pixels")));
}

TEST(PictureFiles, AcceptsOnlyPngAndJpeg)
{
    QTemporaryDir dir;
    EXPECT_FALSE(PictureFiles::load(writePicture(dir, "p.bmp", { 8, 8 }, "BMP"), 512).has_value());
    EXPECT_TRUE(PictureFiles::load(writePicture(dir, "p.jpg", { 8, 8 }, "JPEG"), 512).has_value());
}

TEST(Textures, StoredPicturesReadBackOnlyWhenTheyAreBase64Pictures)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        bool readable;
    };
    for (const Case &c : { Case { "absent", std::nullopt, false }, Case { "empty", QString(), false },
             Case { "not Base64", QStringLiteral("***"), false },
             Case { "Base64 of text", QString::fromLatin1(QByteArray("hello there").toBase64()), false },
             Case { "a PNG", Textures::ToBase64Png(picture), true } }) {
        SCOPED_TRACE(c.name);
        // Both keys go through the same cases, each with fresh preferences so that nothing stored
        // earlier is read back.
        for (const QString &key : { StaticStrings::KEY_AVATAR_TEX, StaticStrings::KEY_CUSTOM_AVATAR }) {
            MemoryPrefs prefs;
            // Nothing is stored for the absent case, which differs from storing an empty string.
            if (c.stored)
                prefs.setString(key, *c.stored);
            const std::optional<QImage> read = key == StaticStrings::KEY_AVATAR_TEX
                ? Textures::ReadAvatarTexture(prefs)
                : Textures::ReadCustomAvatarTexture(prefs);
            ASSERT_EQ(read.has_value(), c.readable);
            if (read) {
                EXPECT_EQ(read->size(), QSize(3, 2));
            }
        }
    }
}

TEST(Textures, ScaleTextureSamplesAtEachTargetPixelsCorner)
{
    // Red encodes the column and green the row, 60 apart, so a sample's position can be read
    // back from its colour.
    QImage source(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixelColor(x, y, QColor(x * 60, y * 60, 0));
    const QImage scaled = Textures::ScaleTexture(source, 2, 2);
    ASSERT_EQ(scaled.size(), QSize(2, 2));
    EXPECT_EQ(scaled.format(), source.format());
    // (0, 0) sits on the first texel's outer corner and clamps to it; 0.5 lies halfway
    // between texels 1 and 2.
    EXPECT_EQ(scaled.pixelColor(0, 0), QColor(0, 0, 0));
    // Target column 1 of 2 samples at 0.5; 0.5 x 4 - 0.5 = 1.5 lies between texels 1 and 2, and
    // (60 + 120) / 2 = 90.
    EXPECT_EQ(scaled.pixelColor(1, 0), QColor(90, 0, 0));
    EXPECT_EQ(scaled.pixelColor(0, 1), QColor(0, 90, 0));
    EXPECT_EQ(scaled.pixelColor(1, 1), QColor(90, 90, 0));
    EXPECT_TRUE(Textures::ScaleTexture(QImage(), 2, 2).isNull());
    EXPECT_TRUE(Textures::ScaleTexture(source, 0, 2).isNull());
}

TEST(Textures, DuplicateTextureOwnsItsPixels)
{
    QImage source(2, 2, QImage::Format_ARGB32);
    source.fill(Qt::blue);
    QImage copy = Textures::duplicateTexture(source);
    copy.setPixelColor(0, 0, Qt::yellow);
    EXPECT_EQ(source.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(copy.size(), source.size());
}

TEST(Textures, AvatarReadGivesNoPicture)
{
    LogCapture log;
    for (const qint32 value : { 0, 7, -1 })
        EXPECT_FALSE(Textures::AvatarRead(value).has_value());
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 3);
}

} // namespace
