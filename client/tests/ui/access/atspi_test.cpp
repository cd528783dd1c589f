#include "account/login_screen_manager.h"
#include "screens.h"
#include "table/you_panel_manager.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

struct TreeNode
{
    QString role;
    QString name;
    /// Where the node says it is on the screen.
    QRect rect;
};

/// @brief The login and the menu screens in a real window, read over AT-SPI by a separate
/// process the way a screen reader reads them.
class AtSpi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run it through with_atspi";
    }

    /// Runs the reader on this process with @p arguments; returns what it printed.
    static QString runReader(const QStringList &arguments)
    {
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
            QStringList {
                QStringLiteral(FELT_ATSPI_TREE), QString::number(QCoreApplication::applicationPid()) }
                + arguments);
        // The reader asks this process over D-Bus: its event loop runs meanwhile.
        QEventLoop waiting;
        QObject::connect(&reader, &QProcess::finished, &waiting, &QEventLoop::quit);
        QTimer::singleShot(60'000, &waiting, &QEventLoop::quit);
        waiting.exec();
        EXPECT_EQ(reader.state(), QProcess::NotRunning) << "the reader finished within a minute";
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    /// The tree the reader finds for this process; it presses the push button @p press when
    /// one is named.
    static QList<TreeNode> readTree(const QString &press = {})
    {
        QList<TreeNode> nodes;
        const QString printed = runReader(press.isEmpty() ? QStringList() : QStringList { press });
        for (const QString &line : printed.split(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            const qsizetype lastTab = line.lastIndexOf(u'\t');
            if (tab <= 0 || lastTab == tab)
                continue;
            const QStringList box = line.mid(lastTab + 1).split(u' ');
            QRect rect;
            if (box.size() == 4)
                rect = QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
            nodes.append({ line.left(tab), line.mid(tab + 1, lastTab - tab - 1), rect });
        }
        return nodes;
    }

    /// A click of the first mouse button at the screen's point @p at, made by the reader
    /// through the accessibility registry, as a screen reader's "click here" is.
    static void clickAt(QPoint at)
    {
        runReader({ QStringLiteral("--click"), QString::number(at.x()), QString::number(at.y()) });
    }

    /// Every button the screen draws, found in the AT-SPI tree by its name as a push button.
    static void expectEveryButtonOf(Client &client, Screen screen)
    {
        QStringList names;
        for (const DrawnControl &drawn : drawnControls(client.scope(screen)))
            if (drawn.kind == QStringLiteral("ButtonView"))
                names.append(drawn.control->accessibleName());
        ASSERT_GE(names.size(), 4);
        const QList<TreeNode> tree = readTree();
        for (const QString &name : names) {
            const bool found = std::any_of(tree.begin(), tree.end(), [&](const TreeNode &node) {
                return node.role == QStringLiteral("push button") && node.name == name;
            });
            EXPECT_TRUE(found) << "push button " << name.toStdString();
        }
    }
};

TEST_F(AtSpi, TheLoginAndMenuButtonsAreFoundByNameAndPressedThroughTheBus)
{
    const WindowSize size { "1280x720", { 1280, 720 }, 1.0 };
    {
        Client client;
        client.reach(Screen::Login, size);
        expectEveryButtonOf(client, Screen::Login);

        // A press through the button's action interface is the player's press.
        const QString guest = client.manager->loginScreenManager()->guestLoginBtn->accessibleName();
        readTree(guest);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !client.link->sentNamed(QStringLiteral("UserRegister")).isEmpty(); }, 10'000))
            << "the Guest button pressed over AT-SPI registers";
    }
    Client client;
    client.reach(Screen::Menu, size);
    expectEveryButtonOf(client, Screen::Menu);
}

// The raise slider stands on the raise panel. Its accessible rectangle must be the one it is
// drawn in, at any window size: a press there, at the top, the middle and the bottom of the
// rectangle, puts the handle there and the value with it (the handle's centre travels the
// track less half a handle at each end, so the ends are all in and the smallest raise).
TEST_F(AtSpi, TheRaiseSliderTakesAPressWhereItsAccessibleRectangleSaysAfterAResize)
{
    Client client;
    client.reach(Screen::RaisePanel, { "1280x720", { 1280, 720 }, 1.0 });
    Slider &slider = *client.manager->table()->youPanel->RaisePanelSlider;
    ASSERT_LT(slider.minimum(), slider.maximum());
    const QString name = slider.accessibleName();

    struct Press
    {
        double fromTop; // where in the rectangle, from its top (0) to its bottom (1)
        double place; // the value's place in the range then
    };
    const Press presses[] = { { 0.02, 1.0 }, { 0.5, 0.5 }, { 0.98, 0.0 } };
    // Larger than the stage, and narrower than its shape (the stage then sits lower).
    for (const QSize windowSize : { QSize(1600, 900), QSize(1000, 720) }) {
        SCOPED_TRACE(
            QStringLiteral("window %1x%2").arg(windowSize.width()).arg(windowSize.height()).toStdString());
        client.window->resize(windowSize);
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.window->size() == windowSize; }, 5'000));
        client.settle();
        const QList<TreeNode> tree = readTree();
        const auto found = std::find_if(tree.begin(), tree.end(),
            [&](const TreeNode &node) { return node.role == QStringLiteral("slider") && node.name == name; });
        ASSERT_NE(found, tree.end()) << "slider " << name.toStdString();
        const QRect rect = found->rect;
        // Standing, and scaled with the stage: a fifth as wide as it is high.
        const double stageScale = std::min(windowSize.width() / 1280.0, windowSize.height() / 720.0);
        EXPECT_GT(rect.height(), 4 * rect.width());
        EXPECT_NEAR(rect.height(), 250 * stageScale, 2.0);
        for (const Press &press : presses) {
            SCOPED_TRACE(press.fromTop);
            const QPoint at(rect.center().x(), rect.top() + qRound(press.fromTop * rect.height()));
            clickAt(at);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return std::abs(slider.normalizedValue() - press.place) < 0.02; }, 10'000))
                << "pressed at " << at.x() << "," << at.y() << " in " << rect.x() << "," << rect.y() << " "
                << rect.width() << "x" << rect.height() << ": the value's place is "
                << slider.normalizedValue();
        }
    }
}

} // namespace
