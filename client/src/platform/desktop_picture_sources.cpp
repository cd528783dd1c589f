#include "platform/desktop_picture_sources.h"

#include "platform/log.h"

#include <QAudioDevice>
#include <QCamera>
#include <QCameraDevice>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's filter type a(sa(us)): a name and (kind, pattern) pairs; kind 0 is a glob,
// 1 a media type.
struct PortalPattern
{
    uint kind = 0;
    QString pattern;
};
struct PortalFilter
{
    QString name;
    QList<PortalPattern> patterns;
};

// Writes the D-Bus structure (us). The order of the fields is the wire order, so the reading
// operator below must keep the same one.
QDBusArgument &operator<<(QDBusArgument &out, const PortalPattern &p)
{
    out.beginStructure();
    out << p.kind << p.pattern;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, PortalPattern &p)
{
    in.beginStructure();
    in >> p.kind >> p.pattern;
    in.endStructure();
    return in;
}
// The list is written with the pattern operator above for each element, which gives the nested
// (sa(us)).
QDBusArgument &operator<<(QDBusArgument &out, const PortalFilter &f)
{
    out.beginStructure();
    out << f.name << f.patterns;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, PortalFilter &f)
{
    in.beginStructure();
    in >> f.name >> f.patterns;
    in.endStructure();
    return in;
}

} // namespace

// The macro has to stand at global scope, outside the unnamed namespace; it lets QVariant carry
// these types.
Q_DECLARE_METATYPE(PortalPattern)
Q_DECLARE_METATYPE(PortalFilter)

// ---- Gallery

DesktopGalleryPicker::DesktopGalleryPicker(QObject *parent)
    : QObject(parent)
{
    // Qt D-Bus can marshal the filters inside the options map only after their types and the list
    // types are registered.
    qDBusRegisterMetaType<PortalPattern>();
    qDBusRegisterMetaType<QList<PortalPattern>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
}

// chooser_ is a QPointer and turns null when its process object is deleted, so this cannot reach a
// stale process.
DesktopGalleryPicker::~DesktopGalleryPicker()
{
    if (chooser_)
        chooser_->kill();
}

MediaPermission DesktopGalleryPicker::pickImage(
    const QString &title, const QString &, PicturePathCallback done, NoChooserCallback noChooser)
{
    // A chooser that never answered must not leave the gallery dead: the new request
    // replaces it, and the old one's answer, should it come, is dropped.
    if (pending_ || pendingNoChooser_) {
        Log::info(QStringLiteral("A new picture request replaces the one still open"));
        abandon();
    }
    pending_ = std::move(done);
    pendingNoChooser_ = std::move(noChooser);
    if (askPortal(title) || runChooserProgram(title))
        return MediaPermission::Granted;
    noChooserFound();
    return MediaPermission::Denied;
}

void DesktopGalleryPicker::abandon()
{
    ++attempt_;
    if (!requestPath_.isEmpty()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.asyncCall(QDBusMessage::createMethodCall(
            kPortalService, requestPath_, kRequestInterface, QStringLiteral("Close")));
    }
    listenAt(QString());
    if (chooser_) {
        QProcess *old = chooser_;
        chooser_ = nullptr;
        old->disconnect(this);
        old->kill();
        old->deleteLater();
    }
    pending_ = {};
    pendingNoChooser_ = {};
}

void DesktopGalleryPicker::noChooserFound()
{
    Log::warning(QStringLiteral("No file chooser on this desktop (no portal, zenity or kdialog)"));
    NoChooserCallback noChooser = std::move(pendingNoChooser_);
    pending_ = {};
    pendingNoChooser_ = {};
    listenAt(QString());
    if (noChooser)
        noChooser();
}

bool DesktopGalleryPicker::askPortal(const QString &title)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kPortalService))
        return false;
    // The answer comes as a signal on a request object whose path follows from our bus name
    // and a token we choose: subscribing before asking cannot miss a fast answer.
    const QString token = QStringLiteral("felt%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    listenAt(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

    const PortalFilter pictures { QStringLiteral("PNG and JPEG pictures"),
        { { 1, QStringLiteral("image/png") }, { 1, QStringLiteral("image/jpeg") } } };
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("modal"), true);
    options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<PortalFilter> { pictures }));
    options.insert(QStringLiteral("current_filter"), QVariant::fromValue(pictures));
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
        QStringLiteral("org.freedesktop.portal.FileChooser"), QStringLiteral("OpenFile"));
    call << QString() << title << options;
    // Asked without blocking: the portal may take its time to bring up the chooser.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, title, attempt = attempt_] {
        watcher->deleteLater();
        if (!pending_ || attempt != attempt_)
            return; // answered already, or replaced
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            // A portal without a file chooser behind it answers with an error.
            Log::warning(QStringLiteral("The file chooser portal refused: ") + reply.error().message());
            listenAt(QString());
            if (!runChooserProgram(title))
                noChooserFound();
            return;
        }
        // An older portal picks its own path.
        if (reply.value().path() != requestPath_)
            listenAt(reply.value().path());
    });
    return true;
}

// Keeps at most one subscription. The old path is needed to disconnect, so it is replaced only
// afterwards; an empty path with nothing subscribed does nothing.
void DesktopGalleryPicker::listenAt(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!requestPath_.isEmpty()) {
        bus.disconnect(kPortalService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
            SLOT(onPortalResponse(uint, QVariantMap)));
    }
    requestPath_ = path;
    if (!requestPath_.isEmpty()) {
        bus.connect(kPortalService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
            SLOT(onPortalResponse(uint, QVariantMap)));
    }
}

void DesktopGalleryPicker::onPortalResponse(uint response, const QVariantMap &results)
{
    listenAt(QString());
    QString path;
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    // 0 is a choice, 1 a cancel, 2 any other end.
    if (response == 0 && !uris.isEmpty()) {
        const QUrl url(uris.first());
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    finish(path);
}

bool DesktopGalleryPicker::runChooserProgram(const QString &title)
{
    QString program = QStandardPaths::findExecutable(QStringLiteral("zenity"));
    QStringList arguments;
    if (!program.isEmpty()) {
        arguments = { QStringLiteral("--file-selection"), QStringLiteral("--title=") + title,
            QStringLiteral("--file-filter=PNG and JPEG pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG") };
    } else if (program = QStandardPaths::findExecutable(QStringLiteral("kdialog")); !program.isEmpty()) {
        arguments = { QStringLiteral("--title"), title, QStringLiteral("--getopenfilename"), QString(),
            QStringLiteral("image/png image/jpeg") };
    } else {
        return false;
    }
    auto *process = new QProcess(this);
    chooser_ = process;
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        const QString chosen = QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed();
        process->deleteLater();
        finish(status == QProcess::NormalExit && code == 0 ? chosen : QString());
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        noChooserFound();
    });
    process->start(program, arguments);
    return true;
}

void DesktopGalleryPicker::finish(const QString &path)
{
    PicturePathCallback done = std::move(pending_);
    pending_ = {};
    pendingNoChooser_ = {};
    listenAt(QString());
    if (done)
        done(path);
}

// ---- Camera

DesktopCameraCapture::DesktopCameraCapture(QObject *parent)
    : QObject(parent)
{ }

// Defined here because the header only forward-declares the Qt Multimedia classes, and unique_ptr
// needs the complete types to delete them.
DesktopCameraCapture::~DesktopCameraCapture() = default;

bool DesktopCameraCapture::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

// Returns as soon as the camera is told to start; the photo or the failure comes later through
// finish().
MediaPermission DesktopCameraCapture::takePicture(int maxSize, PicturePathCallback done)
{
    if (pending_) {
        Log::warning(QStringLiteral("A photo is already being taken"));
        if (done)
            done(QString());
        return MediaPermission::Granted;
    }
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        Log::warning(QStringLiteral("No camera on this machine"));
        if (done)
            done(QString());
        return MediaPermission::Denied;
    }
    // Created for the first photo and reused. The folder is removed with this object, so a caller
    // that needs the picture longer must copy it.
    if (!dir_)
        dir_ = std::make_unique<QTemporaryDir>();
    pending_ = std::move(done);
    // Each photo gets new objects; those of the previous one live until they are replaced here.
    session_ = std::make_unique<QMediaCaptureSession>();
    camera_ = std::make_unique<QCamera>(device);
    capture_ = std::make_unique<QImageCapture>();
    capture_->setFileFormat(QImageCapture::JPEG);
    // The closest still size the camera offers at or below the limit; the loader scales
    // whatever arrives to the limit anyway.
    QSize best;
    // With a limit of 1024 and sizes 640x480, 1280x720 and 800x600, the second is too large and
    // 800x600 wins by width. If none fits, best stays invalid and the resolution is left unset.
    for (const QSize &size : device.photoResolutions()) {
        if (std::max(size.width(), size.height()) <= maxSize && size.width() > best.width())
            best = size;
    }
    if (best.isValid())
        capture_->setResolution(best);
    session_->setCamera(camera_.get());
    session_->setImageCapture(capture_.get());

    const QString file = dir_->filePath(QStringLiteral("photo.jpg"));
    // Every photo uses the same file name, so the previous picture goes away here.
    QFile::remove(file);
    // A capture is possible only once the camera is ready, which happens some time after start().
    // The pending_ check stops a late ready signal from taking a photo after the request has
    // ended.
    connect(capture_.get(), &QImageCapture::readyForCaptureChanged, this, [this, file](bool ready) {
        if (ready && pending_)
            capture_->captureToFile(file);
    });
    connect(capture_.get(), &QImageCapture::imageSaved, this,
        [this](int, const QString &saved) { finish(saved); });
    connect(capture_.get(), &QImageCapture::errorOccurred, this,
        [this](int, QImageCapture::Error, const QString &message) {
            Log::warning(QStringLiteral("The camera could not take a photo: ") + message);
            finish(QString());
        });
    // If one failure is reported by both the camera and the capture, the second finish() finds no
    // callback and calls nothing.
    connect(camera_.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &message) {
        Log::warning(QStringLiteral("The camera failed: ") + message);
        finish(QString());
    });
    // Started last, when the session is complete and the handlers are connected, so no signal is
    // missed.
    camera_->start();
    return MediaPermission::Granted;
}

// Stops the camera but does not delete it: this runs inside signals of the camera and capture
// objects.
void DesktopCameraCapture::finish(const QString &path)
{
    PicturePathCallback done = std::move(pending_);
    pending_ = {};
    if (camera_)
        camera_->stop();
    if (done)
        done(path);
}
