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
/// program (zenity or kdialog). Offers PNG and JPEG files. Where neither is there, says so
/// through the request's no-chooser callback. One choice at a time: a request while one is
/// open replaces it (the portal's request is closed, the program ended).
class DesktopGalleryPicker : public QObject, public GalleryPicker
{
    Q_OBJECT

public:
    explicit DesktopGalleryPicker(QObject *parent = nullptr);
    ~DesktopGalleryPicker() override;

    MediaPermission pickImage(const QString &title, const QString &mimeType, PicturePathCallback done,
        NoChooserCallback noChooser) override;

private Q_SLOTS:
    void onPortalResponse(uint response, const QVariantMap &results);

private:
    bool askPortal(const QString &title);
    bool runChooserProgram(const QString &title);
    /// Listens for the portal's answer at @p path only (empty: nowhere).
    void listenAt(const QString &path);
    void finish(const QString &path);
    void noChooserFound();
    /// Forgets the open request: its portal request is closed, its program ended.
    void abandon();

    PicturePathCallback pending_;
    NoChooserCallback pendingNoChooser_;
    quint64 attempt_ = 0;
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
