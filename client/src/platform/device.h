#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QObject;

enum class Orientation { Landscape, Portrait };

/// @brief Device services: identifier, screen, orientation, web addresses, quitting.
class Device
{
public:
    virtual ~Device() = default;

    /// An identifier for this app on this device: stable across runs, not the raw
    /// machine identifier (lower-case hex).
    [[nodiscard]] virtual QString deviceId() const = 0;
    virtual void keepScreenAwake(bool awake) = 0;
    [[nodiscard]] virtual Orientation orientation() const = 0;
    virtual void setOrientation(Orientation orientation) = 0;
    /// Opens a web address in the system's handler. Only http and https addresses with a
    /// host are opened; anything else is refused, logged as a warning, and returns false.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual void quit() = 0;

    /// The rule openUrl() applies: an http or https address with a host.
    [[nodiscard]] static bool isWebAddress(const QUrl &url);
    /// Logs the refusal line for @p url.
    static void logRefused(const QUrl &url);
};

/// @brief The desktop's device services.
///
/// deviceId() is the HMAC-SHA256, under an app key, of /etc/machine-id (or
/// /var/lib/dbus/machine-id). keepScreenAwake() holds off the desktop's screen saver
/// through org.freedesktop.ScreenSaver when the session offers it. Orientation is
/// recorded: a desktop window keeps its landscape shape (a phone port maps it to the system).
class DesktopDevice : public Device
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    /// @p opener opens an address (default: QDesktopServices, needs a QGuiApplication);
    /// @p machineIdFiles are tried in order.
    explicit DesktopDevice(Opener opener = {},
        QStringList machineIdFiles
        = { QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id") });
    /// Releases the screen-saver inhibition, if it holds one.
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice &) = delete;
    DesktopDevice &operator=(const DesktopDevice &) = delete;

    [[nodiscard]] QString deviceId() const override;
    void keepScreenAwake(bool awake) override;
    [[nodiscard]] bool screenKeptAwake() const { return awake_; }
    [[nodiscard]] Orientation orientation() const override { return orientation_; }
    void setOrientation(Orientation orientation) override { orientation_ = orientation; }
    bool openUrl(const QUrl &url) override;
    void quit() override;

    /// The derivation: HMAC-SHA256 of the trimmed @p machineId under the app key, as hex.
    [[nodiscard]] static QString deriveId(const QByteArray &machineId);

private:
    Opener opener_;
    QString id_;
    std::unique_ptr<QObject> context_; ///< ends the D-Bus replies that outlive the device
    std::optional<uint> inhibitCookie_;
    quint64 inhibitRequest_ = 0;
    bool awake_ = false;
    Orientation orientation_ = Orientation::Landscape;
};
