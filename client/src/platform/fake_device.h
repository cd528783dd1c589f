/*
 * Stands in for a device in tests: state sits in public fields that a test can set or read, and
 * addresses are sorted into opened and refused ones without reaching the system.
 */
#pragma once

#include "platform/device.h"

#include <QList>

/// @brief Device services that record every call (tests). openUrl() applies the real rule.
class FakeDevice : public Device
{
public:
    [[nodiscard]] QString deviceId() const override { return id; }
    void keepScreenAwake(bool on) override
    {
        awake = on;
        // Counts repeated calls with an unchanged value too, which DesktopDevice ignores.
        ++awakeCalls;
    }
    [[nodiscard]] Orientation orientation() const override { return orient; }
    void setOrientation(Orientation o) override { orient = o; }
    bool openUrl(const QUrl &url) override
    {
        if (!isWebAddress(url)) {
            logRefused(url);
            refusedUrls.append(url);
            return false;
        }
        openedUrls.append(url);
        return true;
    }
    void quit() override { ++quitCalls; }

    // 64 hex digits, the length of the SHA-256 result that DesktopDevice derives.
    QString id = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    bool awake = false;
    int awakeCalls = 0;
    Orientation orient = Orientation::Landscape;
    QList<QUrl> openedUrls;
    QList<QUrl> refusedUrls;
    int quitCalls = 0;
};
