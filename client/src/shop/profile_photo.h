#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "platform/picture_sources.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QVector3D>
#include <memory>

class Prefs;
class UIManager;
struct ShopMenu;

/// @brief A picture control that shows a picture made at run time: the layout reads
/// `source` (the picture as a PNG data address) like any other picture's.
class TexturePicture : public Picture
{
    Q_OBJECT
    Q_PROPERTY(QSize textureSize READ textureSize NOTIFY textureChanged)

public:
    using Picture::Picture;

    [[nodiscard]] const QImage &texture() const { return texture_; }
    [[nodiscard]] QSize textureSize() const { return texture_.size(); }
    void setTexture(const QImage &texture);

Q_SIGNALS:
    void textureChanged();

private:
    QImage texture_;
};

/// @brief A flat picture placed in front of the main camera, facing the way it looks,
/// scaled to the picture's aspect ratio (width 1).
class PicturePlane : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVector3D position MEMBER position CONSTANT)
    Q_PROPERTY(QVector3D forward MEMBER forward CONSTANT)
    Q_PROPERTY(QVector3D planeScale MEMBER planeScale CONSTANT)
    Q_PROPERTY(QSize textureSize READ textureSize CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] QSize textureSize() const { return texture.size(); }

    QVector3D position;
    QVector3D forward;
    QVector3D planeScale;
    QImage texture;
};

/// @brief One picture file of the client's own chooser: its name, its folder, and the
/// press that chooses it.
class PictureFileRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *nameTxt MEMBER nameTxt CONSTANT)
    Q_PROPERTY(Label *folderTxt MEMBER folderTxt CONSTANT)
    Q_PROPERTY(Button *chooseBtn MEMBER chooseBtn CONSTANT)

public:
    explicit PictureFileRow(QObject *owner = nullptr);

    Label *nameTxt = make<Label>("nameTxt");
    Label *folderTxt = make<Label>("folderTxt");
    Button *chooseBtn = make<Button>("chooseBtn");
    QString path;
};

/// @brief The profile photo: chosen from the gallery or taken with the camera, loaded at
/// most 512 pixels on its longer side, shown in the editing panel and on the profile panel.
///
/// The photo is a local preview: it is kept under "CustomAvatar" so that it comes back at
/// the next start, and never sent to the server. Where the desktop has no file chooser, the
/// client offers its own: the newest PNG and JPEG files of the player's picture folders.
class ProfilePhoto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Node *editPhotoPanel MEMBER editPhotoPanel CONSTANT)
    Q_PROPERTY(Node *cameraScreenPanel MEMBER cameraScreenPanel CONSTANT)
    Q_PROPERTY(TexturePicture *editRawImage MEMBER editRawImage CONSTANT)
    Q_PROPERTY(TexturePicture *displayRawImage MEMBER displayRawImage CONSTANT)
    Q_PROPERTY(PicturePlane *quad READ quad NOTIFY quadChanged)
    Q_PROPERTY(int planeCount READ planeCount NOTIFY quadChanged)
    Q_PROPERTY(Button *editPhotoBtn MEMBER editPhotoBtn CONSTANT)
    Q_PROPERTY(Button *pickImageBtn MEMBER pickImageBtn CONSTANT)
    Q_PROPERTY(Button *takePictureBtn MEMBER takePictureBtn CONSTANT)
    Q_PROPERTY(Button *editPhotoCloseBtn MEMBER editPhotoCloseBtn CONSTANT)
    Q_PROPERTY(Button *cameraCloseBtn MEMBER cameraCloseBtn CONSTANT)
    Q_PROPERTY(Label *cameraTitleTxt MEMBER cameraTitleTxt CONSTANT)
    Q_PROPERTY(Label *cameraWaitingTxt MEMBER cameraWaitingTxt CONSTANT)
    Q_PROPERTY(Picture *cameraIcon MEMBER cameraIcon CONSTANT)
    Q_PROPERTY(Node *picturesPanel MEMBER picturesPanel CONSTANT)
    Q_PROPERTY(RowList *pictureFiles MEMBER pictureFiles CONSTANT)
    Q_PROPERTY(Label *picturesNoteTxt MEMBER picturesNoteTxt CONSTANT)
    Q_PROPERTY(Button *picturesCloseBtn MEMBER picturesCloseBtn CONSTANT)

public:
    static constexpr int kMaxPictureSize = 512;
    /// The most files the client's own chooser lists.
    static constexpr int kMaxListedPictures = 200;
    /// How far in front of the main camera a picture plane is placed.
    static constexpr float kPlaneDistance = 2.5F;

    struct Services
    {
        GalleryPicker &gallery;
        CameraCapture &camera;
        Prefs &prefs;
        UIManager &ui;
    };

    /// The editing and camera panels are made on the menu screen, the profile display on
    /// the profile panel. A photo kept from an earlier run is shown at once.
    ProfilePhoto(const ShopMenu &menu, Services services, QObject *parent = nullptr);
    ~ProfilePhoto() override;

    Q_INVOKABLE void profileEditPhotoOpen();
    /// Shows the photo kept under "CustomAvatar", or no photo when none is kept (after a
    /// sign-out, which deletes the preferences).
    void ShowKeptPhoto();
    Q_INVOKABLE void PickImage();
    Q_INVOKABLE void TakePicture();

    [[nodiscard]] PicturePlane *quad() const { return quad_; }
    [[nodiscard]] int planeCount() const { return int(planes_.size()); }

    /// The main camera the planes are placed in front of.
    QVector3D cameraPosition { 0, 1, -10 };
    QVector3D cameraForward { 0, 0, 1 };

    Node *editPhotoPanel;
    Node *cameraScreenPanel;
    TexturePicture *editRawImage;
    TexturePicture *displayRawImage;
    Button *editPhotoBtn;
    Button *pickImageBtn;
    Button *takePictureBtn;
    Button *editPhotoCloseBtn;
    Button *cameraCloseBtn;
    /// The waiting panel's title and note, which say whether a picture is being chosen or
    /// taken.
    Label *cameraTitleTxt;
    Label *cameraWaitingTxt;
    Picture *cameraIcon;
    /// The client's own chooser.
    Node *picturesPanel;
    RowList *pictureFiles;
    Label *picturesNoteTxt;
    Button *picturesCloseBtn;
    /// The folders the client's own chooser lists, in order: the pictures, downloads and
    /// desktop folders and the home folder.
    QStringList pictureFolders;

Q_SIGNALS:
    void quadChanged();

private:
    void handlePicked(const QString &path);
    /// The desktop has no chooser: lists the picture folders' files, or says there are none.
    void offerOwnChooser();
    void show(const QImage &image);
    void clear();

    Services services_;
    PicturePlane *quad_ = nullptr;
    QList<PicturePlane *> planes_;
    /// Ends the callbacks of the picture sources that outlive this object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
