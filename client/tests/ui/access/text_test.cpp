#include "contracts/static_strings.h"
#include "screens.h"

#include <QFileInfo>
#include <QFont>
#include <QTest>
#include <functional>

namespace {

/// @brief A visible text of the window as it is drawn.
struct DrawnText
{
    QQuickItem *item;
    QString text;
    /// Its height in device-independent pixels, after every scale above it.
    double pixels;
};

QList<DrawnText> drawnTexts(QQuickWindow *window)
{
    QList<DrawnText> found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        if (item->inherits("QQuickText")) {
            const QString text = item->property("text").toString();
            if (!text.trimmed().isEmpty()) {
                const auto font = item->property("font").value<QFont>();
                double size = font.pixelSize();
                // A text fitted to its box may be drawn as small as its floor.
                if (item->property("fontSizeMode").toInt() != 0)
                    size = std::min(size, item->property("minimumPixelSize").toDouble());
                const QRectF unit = item->mapRectToScene(QRectF(0, 0, 1, 1));
                found.append({ item, text, size * unit.height() });
            }
        }
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return found;
}

QString describe(const DrawnText &text)
{
    const QString name = text.item->objectName();
    return (name.isEmpty() ? QString() : name + QStringLiteral(": ")) + u'"' + text.text.left(40) + u'"';
}

/// Whether @p item is drawn on a button view (one bound to a Button control).
bool onButton(const QQuickItem *item)
{
    for (const QQuickItem *box = item->parentItem(); box; box = box->parentItem()) {
        const auto *control = box->property("control").value<QObject *>();
        if (control && control->inherits("Button"))
            return true;
    }
    return false;
}

/// Why @p text is not wholly shown, or nothing.
QString clipping(const DrawnText &text)
{
    QQuickItem *item = text.item;
    // A button's caption says what a press does: eliding it on purpose still hides that.
    if (item->property("truncated").toBool() && onButton(item))
        return QStringLiteral("an elided caption on a button");
    const bool elides = item->property("elide").toInt() != 0;
    const bool wraps = item->property("wrapMode").toInt() != 0;
    const double contentWidth = item->property("contentWidth").toDouble();
    const double contentHeight = item->property("contentHeight").toDouble();
    if (!elides && contentWidth > item->width() + 1)
        return QStringLiteral("%1 px of text in a box %2 px wide").arg(contentWidth).arg(item->width());
    if (wraps && contentHeight > item->height() + 1)
        return QStringLiteral("%1 px of lines in a box %2 px high").arg(contentHeight).arg(item->height());
    // What a clipping box above it cuts off. The drawn lines are centred or aligned in the
    // text's box; their extent is the box grown to the content.
    const double w = std::max(item->width(), elides ? 0.0 : contentWidth);
    const double h = std::max(item->height(), contentHeight);
    QRectF drawn(0, 0, w, h);
    if (item->property("horizontalAlignment").toInt() == Qt::AlignHCenter)
        drawn.moveLeft((item->width() - w) / 2);
    drawn = item->mapRectToScene(drawn);
    for (QQuickItem *box = item->parentItem(); box; box = box->parentItem()) {
        if (!box->clip())
            continue;
        const QRectF inside = box->mapRectToScene(box->boundingRect()).adjusted(-1, -1, 1, 1);
        if (!inside.contains(drawn))
            return QStringLiteral("cut by a clipping box above it");
    }
    return {};
}

class Legible : public ::testing::TestWithParam<Screen>
{
};

// Every text drawn while the screen shows (the screen beneath a panel too), at each size and
// with the large-text setting off and on, is at least 12 device-independent pixels high and
// wholly shown (or elided on purpose, though never a button's caption), and drawn as plain
// text: a player's name or chat line is never read as markup. The grabs are kept for review:
// <screen>_<size>.png.
TEST_P(Legible, EveryTextIsLargeEnoughWholeAndPlain)
{
    const Screen screen = GetParam();
    const QList<WindowSize> sizes = sizesOfThisProcess(false);
    ASSERT_FALSE(sizes.isEmpty()) << "no size of the table has this run's pixel ratio";
    for (const bool large : { false, true }) {
        for (const WindowSize &size : sizes) {
            SCOPED_TRACE(std::string(size.name) + (large ? " large text" : ""));
            Client client;
            if (large)
                client.prefs.setInt(StaticStrings::KEY_LARGE_TEXT, 1);
            // The switch reads the stored choice when the client is made; the one made before
            // the preference was set is flipped the way the player would.
            client.manager->settingsPanelManager()->largeTextToggle->setIsOn(large);
            client.reach(screen, size);
            const double minimum = themeValue(client.harness->engine(), "minimumTextPixels").toDouble();
            ASSERT_GT(minimum, 0);

            const QList<DrawnText> texts = drawnTexts(client.window);
            EXPECT_GE(texts.size(), 3) << "the screen shows its texts";
            for (const DrawnText &text : texts) {
                EXPECT_GE(text.pixels, minimum - 0.01) << describe(text).toStdString();
                const QString clipped = clipping(text);
                EXPECT_TRUE(clipped.isEmpty())
                    << describe(text).toStdString() << ": " << clipped.toStdString();
                // Text.PlainText; Qt's default would take "<b>" in a name for markup.
                EXPECT_EQ(text.item->property("textFormat").toInt(), 0) << describe(text).toStdString();
            }

            const QString name = QStringLiteral("access_%1_%2%3")
                                     .arg(QLatin1String(screenName(screen)), QLatin1String(size.name),
                                         large ? QStringLiteral("_large") : QString());
            const QImage grab = client.harness->grab();
            EXPECT_EQ(grab.size(), size.pixels) << "the grab has the window's pixels";
            EXPECT_TRUE(QFileInfo::exists(client.harness->saveScreenshot(name)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Legible,
    ::testing::Values(Screen::Login, Screen::SignInWindow, Screen::CreateAccountWindow, Screen::Menu,
        Screen::Settings, Screen::Vip, Screen::Lobby, Screen::BuyIn, Screen::Table, Screen::RaisePanel),
    [](const ::testing::TestParamInfo<Screen> &info) { return std::string(screenName(info.param)); });

} // namespace
