#include "account/login_screen_manager.h"
#include "screens.h"

#include <QAccessible>
#include <QSet>
#include <QTest>
#include <functional>

namespace {

/// Every object the accessibility tree of @p window shows, with its interface.
QHash<QObject *, QAccessibleInterface *> accessibleTree(QQuickWindow *window)
{
    QHash<QObject *, QAccessibleInterface *> found;
    const std::function<void(QAccessibleInterface *, int)> visit
        = [&](QAccessibleInterface *node, int depth) {
              if (!node || depth > 64)
                  return;
              if (node->object())
                  found.insert(node->object(), node);
              for (int i = 0; i < node->childCount(); ++i)
                  visit(node->child(i), depth + 1);
          };
    visit(QAccessible::queryAccessibleInterface(window), 0);
    return found;
}

/// The item that takes the keyboard for a control's view: the field inside a text box.
QQuickItem *focusTarget(const DrawnControl &drawn)
{
    if (drawn.kind == QStringLiteral("TextInputView"))
        for (QQuickItem *child : drawn.view->childItems())
            if (child->inherits("QQuickTextInput"))
                return child;
    return drawn.view;
}

QAccessible::Role roleOf(const DrawnControl &drawn)
{
    if (drawn.kind == QStringLiteral("ToggleView"))
        return QAccessible::CheckBox;
    if (drawn.kind == QStringLiteral("TextInputView"))
        return QAccessible::EditableText;
    if (drawn.kind == QStringLiteral("SliderView"))
        return QAccessible::Slider;
    if (drawn.kind == QStringLiteral("RowView"))
        return QAccessible::ListItem;
    return QAccessible::Button;
}

class Accessible : public ::testing::TestWithParam<Screen>
{
};

// Each control of the login and menu screens and of the windows and sheet over them is in
// the accessibility tree under the name its control gives and the role of its kind; no two
// controls of a screen share a name.
TEST_P(Accessible, EveryControlIsInTheTreeByNameAndRole)
{
    const Screen screen = GetParam();
    Client client;
    client.reach(screen, sizesOfThisProcess(false).value(0, { "1280x720", { 1280, 720 }, 1.0 }));
    const QList<DrawnControl> controls = drawnControls(client.scope(screen));
    ASSERT_GE(controls.size(), 3);
    const QHash<QObject *, QAccessibleInterface *> tree = accessibleTree(client.window);
    QSet<QString> names;
    for (const DrawnControl &drawn : controls) {
        SCOPED_TRACE(drawn.label.toStdString());
        QAccessibleInterface *node = tree.value(focusTarget(drawn));
        ASSERT_NE(node, nullptr) << "in the tree";
        EXPECT_EQ(node->role(), roleOf(drawn));
        // Qt keeps a password field's own name back, so the box around it carries it.
        const bool password = qobject_cast<TextInput *>(drawn.control)
            && qobject_cast<TextInput *>(drawn.control)->password();
        const QString name = password && node->parent() ? node->parent()->text(QAccessible::Name)
                                                        : node->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(name, drawn.control->accessibleName());
        EXPECT_FALSE(names.contains(name)) << "a second control named " << name.toStdString();
        names.insert(name);
        EXPECT_TRUE(node->state().focusable);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Accessible,
    ::testing::Values(
        Screen::Login, Screen::SignInWindow, Screen::CreateAccountWindow, Screen::Menu, Screen::Settings),
    [](const ::testing::TestParamInfo<Screen> &info) { return std::string(screenName(info.param)); });

/// @brief A client driven by the keyboard alone.
class Keyboard : public ::testing::Test
{
protected:
    void key(Qt::Key key)
    {
        QTest::keyClick(client.window, key);
        client.loop.step(0.125);
        client.settle();
    }

    /// Tabs round the focus chain until it comes back; the items focused, in order.
    QList<QQuickItem *> tabRound()
    {
        QList<QQuickItem *> seen;
        for (int i = 0; i < 64; ++i) {
            key(Qt::Key_Tab);
            QQuickItem *focused = client.window->activeFocusItem();
            if (!focused || seen.contains(focused))
                break;
            seen.append(focused);
        }
        return seen;
    }

    /// Checks that Tab goes round exactly @p screen's controls, and leaves the focus on the
    /// control named @p name.
    void tabTo(Screen screen, const QString &name)
    {
        const QList<DrawnControl> controls = drawnControls(client.scope(screen));
        QSet<QQuickItem *> expected;
        QQuickItem *wanted = nullptr;
        for (const DrawnControl &drawn : controls) {
            expected.insert(focusTarget(drawn));
            if (drawn.label == name)
                wanted = focusTarget(drawn);
        }
        ASSERT_NE(wanted, nullptr) << name.toStdString();
        const QList<QQuickItem *> round = tabRound();
        QStringList strays;
        for (QQuickItem *item : round)
            if (!expected.contains(item))
                strays.append(item->objectName().isEmpty()
                        ? QString::fromLatin1(item->metaObject()->className())
                        : item->objectName());
        EXPECT_EQ(QSet<QQuickItem *>(round.begin(), round.end()), expected) << "Tab reaches every control";
        if (!strays.isEmpty())
            ADD_FAILURE() << "Tab strays onto " << strays.join(QStringLiteral(", ")).toStdString();
        for (int i = 0; i < 64 && client.window->activeFocusItem() != wanted; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(client.window->activeFocusItem(), wanted);
    }

    Client client;
};

TEST_F(Keyboard, TheLoginFormAndItsWindowsWorkWithTheKeyboardAlone)
{
    const WindowSize size { "1280x720", { 1280, 720 }, 1.0 };
    client.reach(Screen::Login, size);
    tabTo(Screen::Login, QStringLiteral("signInLink"));
    key(Qt::Key_Return);
    ASSERT_TRUE(client.manager->loginEmailWindow()->shown());

    tabTo(Screen::SignInWindow, QStringLiteral("signInEmail"));
    for (const char c : std::string_view("ada@example.com"))
        QTest::keyClick(client.window, c);
    EXPECT_EQ(client.manager->loginEmailWindow()->loginEmailField->text(), QStringLiteral("ada@example.com"));
    tabTo(Screen::SignInWindow, QStringLiteral("signInBack"));
    key(Qt::Key_Space);
    EXPECT_FALSE(client.manager->loginEmailWindow()->shown());

    tabTo(Screen::Login, QStringLiteral("guestButton"));
    key(Qt::Key_Enter);
    EXPECT_EQ(client.link->sentNamed(QStringLiteral("UserRegister")).size(), 1)
        << "Enter signs in as a guest";
}

TEST_F(Keyboard, TheSettingsSheetAndItsDialogWorkWithTheKeyboardAlone)
{
    const WindowSize size { "1280x720", { 1280, 720 }, 1.0 };
    client.reach(Screen::Menu, size);
    tabTo(Screen::Menu, QStringLiteral("settingsButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(client.manager->settingsPanelManager()->animator()->flag(QStringLiteral("setting")));

    Toggle *mute = client.manager->settingsPanelManager()->muteAllToggle;
    const bool muted = mute->isOn();
    tabTo(Screen::Settings, QStringLiteral("muteAllToggle"));
    key(Qt::Key_Space);
    EXPECT_NE(mute->isOn(), muted);

    tabTo(Screen::Settings, QStringLiteral("exitAppBtn"));
    key(Qt::Key_Return);
    QQuickItem *cancel = nullptr;
    for (QQuickItem *item :
        QmlHarness::itemsNamed(client.window->contentItem(), QStringLiteral("cancelButton")))
        if (item->isVisible())
            cancel = item;
    ASSERT_NE(cancel, nullptr) << "the exit asks first";
    for (int i = 0; i < 16 && client.window->activeFocusItem() != cancel; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(client.window->activeFocusItem(), cancel) << "Tab reaches the dialog's buttons";
    key(Qt::Key_Return);
    EXPECT_FALSE(cancel->isVisible()) << "the dialog closed";
    EXPECT_EQ(client.device.quitCalls, 0) << "cancelled, the game goes on";
}

} // namespace
