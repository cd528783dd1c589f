#pragma once

#include <QGuiApplication>
#include <QObject>
#include <QQmlEngine>
#include <QScreen>
#include <algorithm>

/// @brief How much larger than usual the platform asks text to be drawn.
///
/// Desktop platforms lay out at 96 logical dots per inch; a screen whose logical density is
/// higher once the device pixel ratio is taken out (the user's font scaling) asks for text
/// that much larger. The theme multiplies its font sizes by it.
class PlatformText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)

public:
    explicit PlatformText(QObject *parent = nullptr)
        : QObject(parent)
    {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, &PlatformText::scaleChanged);
    }

    [[nodiscard]] static double scale()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 1.0;
        // A smaller density never shrinks text below its designed size; beyond twice, the
        // fixed layout cannot hold it.
        return std::clamp(screen->logicalDotsPerInch() / kDesktopDpi, 1.0, 2.0);
    }

Q_SIGNALS:
    void scaleChanged();

private:
    static constexpr double kDesktopDpi = 96.0;
};
