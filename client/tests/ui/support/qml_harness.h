#pragma once

#include <QColor>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRect>
#include <QStringList>
#include <QUrl>

/// @brief Loads a QML file of the Felt module offscreen and collects every QML warning.
///
/// Warnings raised while loading or while the test runs are kept in warnings(); a UI test
/// asserts that there are none. grab() renders the window to an image.
class QmlHarness
{
public:
    QmlHarness();
    ~QmlHarness();

    /// Loads qrc:/qt/qml/Felt/@p path; returns its window, or nullptr when it failed.
    QQuickWindow *load(const QString &path);
    /// Lets Qt process events and render pending frames.
    void settle();
    [[nodiscard]] QImage grab();
    /// Saves a grab as @p name.png under the build's screenshots directory; returns the path.
    QString saveScreenshot(const QString &name);

    [[nodiscard]] QStringList warnings() const;

    /// Pixels (on a 4-pixel grid) within @p rect (the whole image when null) whose colour is
    /// within @p tolerance (summed over red, green, blue) of @p color: a cheap check that
    /// something of that colour is drawn there.
    [[nodiscard]] static int pixelsNear(
        const QImage &image, QColor color, QRect rect = {}, int tolerance = 70);
    [[nodiscard]] QQmlApplicationEngine &engine() { return engine_; }

private:
    QQmlApplicationEngine engine_;
    QQuickWindow *window_ = nullptr;
};
