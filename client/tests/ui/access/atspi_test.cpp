#include "account/login_screen_manager.h"
#include "screens.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

struct TreeNode
{
    QString role;
    QString name;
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

    /// The tree the reader finds for this process; it presses the push button @p press when
    /// one is named.
    static QList<TreeNode> readTree(const QString &press = {})
    {
        QProcess reader;
        QStringList arguments { QStringLiteral(FELT_ATSPI_TREE),
            QString::number(QCoreApplication::applicationPid()) };
        if (!press.isEmpty())
            arguments.append(press);
        reader.start(QStringLiteral("/usr/bin/python3"), arguments);
        // The reader asks this process over D-Bus: its event loop runs meanwhile.
        QEventLoop waiting;
        QObject::connect(&reader, &QProcess::finished, &waiting, &QEventLoop::quit);
        QTimer::singleShot(60'000, &waiting, &QEventLoop::quit);
        waiting.exec();
        EXPECT_EQ(reader.state(), QProcess::NotRunning) << "the reader finished within a minute";
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        QList<TreeNode> nodes;
        for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            if (tab > 0)
                nodes.append({ line.left(tab), line.mid(tab + 1) });
        }
        return nodes;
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

} // namespace
