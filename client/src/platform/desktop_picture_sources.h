#pragma once

#include "platform/picture_sources.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QProcess;
class QTemporaryDir;

/// @brief The desktop's file chooser, without Qt Widgets.
///
/// Asks the XDG desktop portal (org.freedesktop.portal.FileChooser, the chooser of GNOME,
/// KDE and sandboxed apps) over D-Bus; where no portal runs, the desktop's own chooser
/// program (zenity or kdialog). Offers PNG and JPEG files. One choice at a time: a request
/// while one is open is answered at once with no path.
class DesktopGalleryPicker : public QObject, public GalleryPicker
{
    Q_OBJECT

public:
    explicit DesktopGalleryPicker(QObject *parent = nullptr);
    ~DesktopGalleryPicker() override;

    MediaPermission pickImage(
        const QString &title, const QString &mimeType, PicturePathCallback done) override;

private Q_SLOTS:
    void onPortalResponse(uint response, const QVariantMap &results);

private:
    bool askPortal(const QString &title);
    bool runChooserProgram(const QString &title);
    /// Listens for the portal's answer at @p path only (empty: nowhere).
    void listenAt(const QString &path);
    void finish(const QString &path);

    PicturePathCallback pending_;
    QString requestPath_;
    QPointer<QProcess> chooser_;
};

/// @brief The machine's default camera through Qt Multimedia: one still, saved as a JPEG
/// file in a private temporary folder that lives as long as this object.
///
/// A machine without a camera answers Denied at once and calls back with no path;
/// hasCamera() lets the caller say so to the player.
class DesktopCameraCapture : public QObject, public CameraCapture
{
    Q_OBJECT

public:
    explicit DesktopCameraCapture(QObject *parent = nullptr);
    ~DesktopCameraCapture() override;

    MediaPermission takePicture(int maxSize, PicturePathCallback done) override;
    [[nodiscard]] bool hasCamera() const override;

private:
    void finish(const QString &path);

    PicturePathCallback pending_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QImageCapture> capture_;
};
