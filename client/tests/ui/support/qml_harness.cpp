#include "qml_harness.h"

#include "app/qml_accessible_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdlib>
#include <functional>

Q_IMPORT_QML_PLUGIN(FeltPlugin)
Q_IMPORT_QML_PLUGIN(Felt_ControlsPlugin)

// Under LeakSanitizer, Qt Quick's pixmap and texture caches keep every image a test loaded
// past the leak check at exit. Only allocations made while Qt Quick loads an image or makes
// its texture are excused; the unwinder must see through Qt's frames to find those.
extern "C" const char *
__asan_default_options() // NOLINT(bugprone-reserved-identifier): the runtime looks it up
{
    return "fast_unwind_on_malloc=0";
}
extern "C" const char *__lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:QQuickPixmap::load\n"
           "leak:QSGRenderContext::textureForFactory\n";
}

namespace {

QMutex warningsMutex;
QStringList collected;
QtMessageHandler previous = nullptr;
// Harnesses alive: two overlap while a test replaces one by a fresh one, and only the first
// installs the collector and only the last takes it away (chaining to itself would recurse).
int harnesses = 0;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // QML's own diagnostics, and any warning that names one of our QML files.
    const bool fromQml = (context.category && QByteArray(context.category).startsWith("qt.qml"))
        || message.contains(QLatin1String(".qml"))
        || (context.file && QByteArray(context.file).endsWith(".qml"));
    if (type >= QtWarningMsg && fromQml) {
        QMutexLocker lock(&warningsMutex);
        collected.append(message);
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

QmlHarness::QmlHarness()
{
    {
        QMutexLocker lock(&warningsMutex);
        collected.clear();
        if (harnesses++ == 0)
            previous = qInstallMessageHandler(collect);
    }
    // Assistive technology reads the layout as the app publishes it.
    installDrawnAccessibleItems();
    // The layout's files import their module by name; Qt 6.4 does not look for modules
    // under the resource prefix by itself (6.5 does).
    engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine_, &QQmlApplicationEngine::warnings, [](const QList<QQmlError> &errors) {
        QMutexLocker lock(&warningsMutex);
        for (const QQmlError &error : errors)
            collected.append(error.toString());
    });
}

QmlHarness::~QmlHarness()
{
    QMutexLocker lock(&warningsMutex);
    if (--harnesses == 0)
        qInstallMessageHandler(previous);
}

QQuickWindow *QmlHarness::load(const QString &path)
{
    engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Felt/") + path));
    if (engine_.rootObjects().isEmpty())
        return nullptr;
    window_ = qobject_cast<QQuickWindow *>(engine_.rootObjects().constFirst());
    settle();
    return window_;
}

void QmlHarness::settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves deferred deletions for the event loop, which the app runs
        // and a test does not: without them a view would never see its control go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QImage QmlHarness::grab()
{
    settle();
    return window_ ? window_->grabWindow() : QImage();
}

QString QmlHarness::saveScreenshot(const QString &name)
{
    const QString dir = QStringLiteral(FELT_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    QString path = dir + u'/' + name + QStringLiteral(".png");
    grab().save(path);
    return path;
}

QList<QPointF> QmlHarness::tracePositions(
    const QString &name, const std::function<void()> &act, const std::function<bool()> &done)
{
    QList<QPointF> trace;
    if (!window_)
        return trace;
    const QMetaObject::Connection frames
        = QObject::connect(window_, &QQuickWindow::afterAnimating, window_, [&] {
              for (QQuickItem *item : itemsNamed(window_->contentItem(), name))
                  if (item->isVisible()) {
                      trace.append(item->mapToScene({ 0, 0 }));
                      return;
                  }
          });
    act();
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(frames);
    settle();
    return trace;
}

QStringList QmlHarness::warnings() const
{
    QMutexLocker lock(&warningsMutex);
    return collected;
}

int QmlHarness::pixelsNear(const QImage &image, QColor color, QRect rect, int tolerance)
{
    if (rect.isNull())
        rect = image.rect();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 4)
        for (int x = rect.left(); x <= rect.right(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                    + std::abs(c.blue() - color.blue())
                < tolerance)
                ++count;
        }
    return count;
}

QStringList QmlHarness::saveScreenshotsAtBothSizes(const QString &name)
{
    QStringList saved;
    if (!window_)
        return saved;
    const auto save = [&](const QString &file, QSize size) {
        const QString path = saveScreenshot(file);
        if (QImage(path).size() == size)
            saved.append(path);
    };
    save(name, QSize(1280, 720));
    window_->resize(1920, 1080);
    save(name + QStringLiteral("_1080"), QSize(1920, 1080));
    window_->resize(1280, 720);
    settle();
    return saved;
}

QList<QQuickItem *> QmlHarness::itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    if (root)
        visit(root);
    return found;
}

QQuickItem *QmlHarness::itemNamed(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> found = itemsNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
}
