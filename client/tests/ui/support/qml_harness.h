#pragma once

#include <QColor>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <functional>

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

    /// Saves the window as @p name at the stage's size (1280×720) and as @p name_1080 at
    /// 1920×1080, then puts it back; returns the paths of the grabs that had those sizes.
    QStringList saveScreenshotsAtBothSizes(const QString &name);

    [[nodiscard]] QStringList warnings() const;

    /// Runs @p act, then lets the layout animate until @p done holds (3 s at most); returns
    /// the scene positions the visible item named @p name had at each animation frame in
    /// that time: the way a sliding panel came, from the frame it was first drawn.
    QList<QPointF> tracePositions(
        const QString &name, const std::function<void()> &act, const std::function<bool()> &done);

    /// Every item named @p name under @p root, the root included, in depth-first order.
    [[nodiscard]] static QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name);
    /// The first of them, or nullptr.
    [[nodiscard]] static QQuickItem *itemNamed(QQuickItem *root, const QString &name);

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
