/*
 * Lets the player pick or take a profile photo, shows it in two places and keeps it in the
 * preferences for the next start. The gallery, the camera and the client's own file list all end
 * in handlePicked, which loads the file, places a plane before the main camera, updates both
 * pictures and stores the image. The camera panel doubles as the waiting and message panel for all
 * three. The picture sources answer through callbacks, which first check through alive_ that this
 * object still exists.
 */
#include "shop/profile_photo.h"

#include "contracts/static_strings.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shop/shop_menu.h"
#include "shop/textures.h"
#include "ui/ui_manager.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

PictureFileRow::PictureFileRow(QObject *owner)
    : Node(owner)
{
    // The file name shown in the row also serves as the button's label, so the button needs no
    // caption of its own.
    chooseBtn->setLabel(nameTxt);
}

// Keeps the image and hands it to the layout as text, since a picture's source is a string. Base64
// turns 3 bytes into 4 characters, so a PNG of 30,000 bytes gives 40,000 characters after the
// prefix. A null image empties the source instead. The signal comes last, when texture and source
// already agree.
void TexturePicture::setTexture(const QImage &texture)
{
    texture_ = texture;
    if (texture.isNull()) {
        setSource(QString());
        Q_EMIT textureChanged();
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    texture.save(&buffer, "PNG");
    setSource(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    Q_EMIT textureChanged();
}

ProfilePhoto::ProfilePhoto(const ShopMenu &menu, Services services, QObject *parent)
    : QObject(parent)
    , editPhotoPanel(menu.menuScreen->make<Node>("editPhotoPanel"))
    , cameraScreenPanel(menu.menuScreen->make<Node>("cameraScreenPanel"))
    , editRawImage(editPhotoPanel->make<TexturePicture>("editRawImage"))
    , displayRawImage(menu.avaratPanel->make<TexturePicture>("displayRawImage"))
    , editPhotoBtn(menu.avaratPanel->make<Button>("editPhotoBtn"))
    , pickImageBtn(editPhotoPanel->make<Button>("pickImageBtn"))
    , takePictureBtn(editPhotoPanel->make<Button>("takePictureBtn"))
    , editPhotoCloseBtn(editPhotoPanel->make<Button>("editPhotoCloseBtn"))
    , cameraCloseBtn(cameraScreenPanel->make<Button>("cameraCloseBtn"))
    , cameraTitleTxt(cameraScreenPanel->make<Label>("cameraTitleTxt"))
    , cameraWaitingTxt(cameraScreenPanel->make<Label>("cameraWaitingTxt"))
    , cameraIcon(cameraScreenPanel->make<Picture>("cameraIcon"))
    , picturesPanel(menu.menuScreen->make<Node>("picturesPanel"))
    , pictureFiles(new RowList(picturesPanel->make<Node>("pictureFilesContent")))
    , picturesNoteTxt(picturesPanel->make<Label>("picturesNoteTxt"))
    , picturesCloseBtn(picturesPanel->make<Button>("picturesCloseBtn"))
    , services_(services)
{
    // standardLocations returns a list for each place, so one place can add several folders.
    for (const auto location : { QStandardPaths::PicturesLocation, QStandardPaths::DownloadLocation,
             QStandardPaths::DesktopLocation, QStandardPaths::HomeLocation })
        pictureFolders += QStandardPaths::standardLocations(location);
    editPhotoPanel->setShown(false);
    cameraScreenPanel->setShown(false);
    picturesPanel->setShown(false);
    captioned(picturesCloseBtn, QStringLiteral("Close"));
    picturesCloseBtn->onPress([this] { picturesPanel->setShown(false); });
    captioned(editPhotoBtn, QStringLiteral("Edit Photo"));
    captioned(pickImageBtn, QStringLiteral("Gallery"));
    captioned(takePictureBtn, QStringLiteral("Camera"));
    captioned(editPhotoCloseBtn, QStringLiteral("Close"));
    captioned(cameraCloseBtn, QStringLiteral("Close"));
    editPhotoBtn->onPress([this] { profileEditPhotoOpen(); });
    pickImageBtn->onPress([this] { PickImage(); });
    takePictureBtn->onPress([this] { TakePicture(); });
    editPhotoCloseBtn->onPress([this] { editPhotoPanel->setShown(false); });
    cameraCloseBtn->onPress([this] { cameraScreenPanel->setShown(false); });
    // Comes last because it needs the preferences and draws into both picture controls.
    ShowKeptPhoto();
}

void ProfilePhoto::ShowKeptPhoto()
{
    if (const std::optional<QImage> kept = Textures::ReadCustomAvatarTexture(services_.prefs))
        show(*kept);
    else
        clear();
}

ProfilePhoto::~ProfilePhoto()
{
    *alive_ = false;
}

void ProfilePhoto::profileEditPhotoOpen()
{
    editPhotoPanel->setShown(true);
}

void ProfilePhoto::PickImage()
{
    cameraTitleTxt->setText(QStringLiteral("Choose a Picture"));
    cameraWaitingTxt->setText(QStringLiteral("Waiting for your picture…"));
    cameraIcon->setSource(QStringLiteral("qrc:/assets/icons/gallery.svg"));
    // The panel is shown before the picker is asked, so a callback that runs during the call can
    // still change the note or hide the panel without being overridden.
    cameraScreenPanel->setShown(true);
    // The callbacks hold only a weak pointer. Once this object is destroyed, its shared pointer is
    // gone, lock() gives null and the callback returns without touching this.
    const std::weak_ptr<bool> alive = alive_;
    const MediaPermission permission = services_.gallery.pickImage(
        QStringLiteral("Select a PNG image"), QStringLiteral("image/png"),
        [this, alive](const QString &path) {
            if (alive.lock())
                handlePicked(path);
        },
        [this, alive] {
            if (alive.lock())
                offerOwnChooser();
        });
    Log::info(QStringLiteral("Permission result: ") + permissionName(permission));
}

void ProfilePhoto::TakePicture()
{
    // Without a camera the player gets a toast and the waiting panel is not opened, as no callback
    // would ever come to change its note.
    if (!services_.camera.hasCamera()) {
        const QString message = QStringLiteral("No camera was found on this device.");
        Log::warning(message);
        services_.ui.ShowToast(message);
        return;
    }
    cameraTitleTxt->setText(QStringLiteral("Camera"));
    cameraWaitingTxt->setText(QStringLiteral("Waiting for the camera…"));
    cameraIcon->setSource(QStringLiteral("qrc:/assets/icons/camera.svg"));
    const std::weak_ptr<bool> alive = alive_;
    const MediaPermission permission
        = services_.camera.takePicture(kMaxPictureSize, [this, alive](const QString &path) {
              if (alive.lock())
                  handlePicked(path);
          });
    cameraScreenPanel->setShown(true);
    Log::info(QStringLiteral("Permission result: ") + permissionName(permission));
}

void ProfilePhoto::offerOwnChooser()
{
    // The chooser can be offered many times, so the rows of the last time are removed first.
    pictureFiles->clear();
    const QStringList paths = PictureFiles::recentIn(pictureFolders, kMaxListedPictures);
    // With nothing to list, the waiting panel stays up and carries the explanation; otherwise it
    // gives way to the list.
    if (paths.isEmpty()) {
        cameraWaitingTxt->setText(QStringLiteral(
            "This device has no file chooser, and your picture folders hold no PNG or JPEG picture."));
        return;
    }
    cameraScreenPanel->setShown(false);
    for (const QString &path : paths) {
        auto *row = pictureFiles->add<PictureFileRow>();
        const QFileInfo file(path);
        row->path = path;
        row->nameTxt->setText(file.fileName());
        row->folderTxt->setText(QDir::toNativeSeparators(file.absolutePath()));
        row->chooseBtn->onPress([this, row] {
            // The path is copied out of the row, so the rest of the handler does not depend on the
            // row. The waiting panel is brought back before handlePicked, which writes its failure
            // messages there.
            const QString chosen = row->path;
            picturesPanel->setShown(false);
            cameraScreenPanel->setShown(true);
            handlePicked(chosen);
        });
    }
    picturesNoteTxt->setText(QStringLiteral("Your newest pictures"));
    picturesPanel->setShown(true);
}

// The common end of all picture sources. An empty path means that nothing was chosen. That case
// and an unreadable file return early, so the photo shown and stored before stays as it was.
void ProfilePhoto::handlePicked(const QString &path)
{
    Log::info(QStringLiteral("Image path: ") + path);
    // The panel stays up for its close button, but no longer says that a picture is on
    // its way.
    if (path.isEmpty()) {
        cameraWaitingTxt->setText(QStringLiteral("No picture was chosen."));
        return;
    }
    const std::optional<QImage> image = PictureFiles::load(path, kMaxPictureSize);
    if (!image) {
        Log::info(QStringLiteral("Couldn't load texture from ") + path);
        cameraWaitingTxt->setText(QStringLiteral("That picture could not be opened."));
        return;
    }
    // The plane is a child of this object and is deleted with it. Its properties are declared
    // CONSTANT, so they must be filled in before quadChanged lets the layout read them.
    auto *plane = new PicturePlane(this);
    // Normalizing makes the distance independent of the length of cameraForward. With the default
    // camera at (0, 1, -10) looking along (0, 0, 1), the plane lands at (0, 1, -7.5).
    plane->position = cameraPosition + cameraForward.normalized() * kPlaneDistance;
    plane->forward = cameraForward.normalized();
    // The floats matter: a 512 by 256 picture gives a height of 0.5, where integer division would
    // give 0 and flatten the plane.
    plane->planeScale = QVector3D(1, float(image->height()) / float(image->width()), 1);
    plane->texture = *image;
    planes_.append(plane);
    quad_ = plane;
    // One signal serves both quad and planeCount, so it is sent after the list and the pointer are
    // updated.
    Q_EMIT quadChanged();
    show(*image);
    // Stores the loaded image itself and not its path, so the photo comes back even if the file is
    // moved or deleted.
    services_.prefs.setString(StaticStrings::KEY_CUSTOM_AVATAR, Textures::ToBase64Png(*image));
    services_.prefs.save();
}

// Both controls always get the same image, the small one in the editor and the one on the profile
// panel.
void ProfilePhoto::show(const QImage &image)
{
    editRawImage->setTexture(image);
    displayRawImage->setTexture(image);
}

void ProfilePhoto::clear()
{
    for (TexturePicture *picture : { editRawImage, displayRawImage }) {
        // A picture that is already empty is skipped, so clearing twice sends no needless
        // textureChanged.
        if (!picture->texture().isNull())
            picture->setTexture(QImage());
    }
}
