#include "screens.h"

#include <QImageReader>
#include <QSGRendererInterface>
#include <cmath>
#include <functional>

namespace {

/// @brief A picture the window draws, and why it is drawn wrong (empty when it is right).
struct DrawnPicture
{
    /// Its kind and source, for failure messages.
    QString what;
    QString fault;
};

QString describe(QQuickItem *item)
{
    return QStringLiteral("%1 %2").arg(
        QLatin1String(item->metaObject()->className()), item->property("source").toUrl().toString());
}

/// The picture's own size, read from the file behind @p source.
QSize ownSize(const QUrl &source)
{
    const QString path
        = source.scheme() == QStringLiteral("qrc") ? QLatin1Char(':') + source.path() : source.toLocalFile();
    return QImageReader(path).size();
}

/// Whether @p item is drawn into a texture of its own first (its `layer.enabled`).
bool drawsIntoLayer(QQuickItem *item)
{
    const auto *layer = item->property("layer").value<QObject *>();
    return layer && layer->property("enabled").toBool();
}

/// The visible items that draw into a layer, for failure messages.
QStringList layeredItems(QQuickWindow *window)
{
    QStringList found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        if (drawsIntoLayer(item)) {
            QString path = QLatin1String(item->metaObject()->className());
            for (QQuickItem *owner = item->parentItem(); owner; owner = owner->parentItem())
                if (!owner->objectName().isEmpty()) {
                    path.prepend(owner->objectName() + u'/');
                    break;
                }
            found.append(path);
        }
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return found;
}

QList<DrawnPicture> drawnPictures(QQuickWindow *window)
{
    QList<DrawnPicture> found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        const bool nineSlice = item->inherits("QQuickBorderImage");
        if ((nineSlice || item->inherits("QQuickImage")) && !item->property("source").toUrl().isEmpty()) {
            QString fault;
            // QQuickImageBase::Ready
            if (item->property("status").toInt() != 1) {
                fault = QStringLiteral("not loaded");
            } else if (nineSlice) {
                // A nine-slice picture's borders are counted in the units of its implicit
                // size: unless that is the picture's own size, its corners are cut from the
                // wrong part of the picture.
                const QSize own = ownSize(item->property("source").toUrl());
                const QSizeF implicit(item->implicitWidth(), item->implicitHeight());
                if (!own.isValid())
                    fault = QStringLiteral("its picture cannot be read");
                else if (std::abs(implicit.width() - own.width()) > 0.5
                    || std::abs(implicit.height() - own.height()) > 0.5)
                    fault = QStringLiteral("borders counted on %1x%2, the picture is %3x%4")
                                .arg(implicit.width())
                                .arg(implicit.height())
                                .arg(own.width())
                                .arg(own.height());
            }
            found.append({ describe(item), fault });
        }
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return found;
}

class Art : public ::testing::TestWithParam<Screen>
{
};

// Every picture the screen draws has loaded, and every nine-slice picture (button faces,
// plates, panels) cuts its corners from the corners of its picture, at the desktop's ratio
// and the phone's; nothing is drawn into a layer where the renderer would show it blank.
TEST_P(Art, EveryPictureIsLoadedAndEveryNineSliceKeepsItsCorners)
{
    const Screen screen = GetParam();
    const QList<WindowSize> sizes = sizesOfThisProcess(true);
    ASSERT_FALSE(sizes.isEmpty()) << "no size of the table has this run's pixel ratio";
    for (const WindowSize &size : sizes) {
        SCOPED_TRACE(size.name);
        Client client;
        client.reach(screen, size);
        const QList<DrawnPicture> pictures = drawnPictures(client.window);
        int nineSlices = 0;
        for (const DrawnPicture &picture : pictures) {
            nineSlices += picture.what.startsWith(QStringLiteral("QQuickBorderImage")) ? 1 : 0;
            EXPECT_TRUE(picture.fault.isEmpty())
                << picture.what.toStdString() << ": " << picture.fault.toStdString();
        }
        EXPECT_GE(nineSlices, 1) << "the screen draws its buttons or panels";
        // Qt 6.4's software renderer leaves a layer blank at a pixel ratio other than 1.
        if (client.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
            && !qFuzzyCompare(client.window->devicePixelRatio(), 1.0))
            EXPECT_TRUE(layeredItems(client.window).isEmpty())
                << "drawn into a layer, which shows blank here: "
                << layeredItems(client.window).join(QStringLiteral(", ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Art,
    ::testing::Values(Screen::Login, Screen::SignInWindow, Screen::CreateAccountWindow, Screen::Menu,
        Screen::Settings, Screen::Lobby, Screen::BuyIn, Screen::Table, Screen::RaisePanel),
    [](const ::testing::TestParamInfo<Screen> &info) { return std::string(screenName(info.param)); });

} // namespace
