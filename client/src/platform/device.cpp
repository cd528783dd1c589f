#include "platform/device.h"

#include "platform/log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSysInfo>

namespace {

// The key that makes our identifier ours: other apps hashing the same machine id get
// other values, and the machine id cannot be read back from ours.
constexpr char appKey[] = "felt-device-id-v1:3b9f2c61e0a84d7c";

} // namespace

bool Device::isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void Device::logRefused(const QUrl &url)
{
    Log::warning(QStringLiteral("Device: refused to open \"%1\": only http and https addresses are opened")
                     .arg(url.toDisplayString()));
}

DesktopDevice::DesktopDevice(Opener opener, QStringList machineIdFiles)
    : opener_(std::move(opener))
    , context_(std::make_unique<QObject>())
{
    if (!opener_)
        opener_ = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    for (const QString &path : machineIdFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray machineId = file.readAll().trimmed();
        if (!machineId.isEmpty()) {
            id_ = deriveId(machineId);
            return;
        }
    }
    // No machine id: the host name is the next most stable thing the system offers.
    Log::warning(
        QStringLiteral("Device: no machine id found; the device identifier is derived from the host name"));
    id_ = deriveId(QSysInfo::machineHostName().toUtf8());
}

QString DesktopDevice::deriveId(const QByteArray &machineId)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(machineId.trimmed(), QByteArray(appKey), QCryptographicHash::Sha256)
            .toHex());
}

QString DesktopDevice::deviceId() const
{
    return id_;
}

DesktopDevice::~DesktopDevice()
{
    keepScreenAwake(false);
}

void DesktopDevice::keepScreenAwake(bool awake)
{
    if (awake == awake_)
        return;
    awake_ = awake;
    // The desktop's screen saver holds off while we hold an inhibition cookie. Asynchronous:
    // a desktop without the service (or without a session bus) just keeps its screen saver.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    if (!awake) {
        ++inhibitRequest_;
        if (inhibitCookie_) {
            QDBusMessage release
                = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("UnInhibit"));
            release << *inhibitCookie_;
            bus.asyncCall(release);
            inhibitCookie_.reset();
        }
        return;
    }
    QDBusMessage inhibit = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("felt") << QStringLiteral("Playing");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), context_.get());
    const quint64 request = ++inhibitRequest_;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context_.get(),
        [this, request, service, path](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            QDBusPendingReply<uint> reply = *w;
            if (reply.isError())
                return;
            if (request == inhibitRequest_) {
                inhibitCookie_ = reply.value();
                return;
            }
            // Released before the reply came: give the cookie straight back.
            QDBusMessage release
                = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("UnInhibit"));
            release << reply.value();
            QDBusConnection::sessionBus().asyncCall(release);
        });
}

bool DesktopDevice::openUrl(const QUrl &url)
{
    if (!isWebAddress(url)) {
        logRefused(url);
        return false;
    }
    if (!opener_(url)) {
        Log::warning(QStringLiteral("Device: the system could not open ") + url.toDisplayString());
        return false;
    }
    return true;
}

void DesktopDevice::quit()
{
    QCoreApplication::quit();
}
