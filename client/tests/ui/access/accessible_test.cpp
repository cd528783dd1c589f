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

/// What presents a password field to assistive technology in its view: the field itself
/// stays out of the tree, and a stand-in beside it shows the masked text.
QQuickItem *passwordStandIn(QQuickItem *view)
{
    for (QQuickItem *child : view->childItems())
        if (!child->inherits("QQuickTextInput") && !child->inherits("QQuickText")
            && child->property("text").isValid())
            return child;
    return nullptr;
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
        const auto *input = qobject_cast<TextInput *>(drawn.control);
        const bool password = input && input->password();
        QAccessibleInterface *node = tree.value(password ? passwordStandIn(drawn.view) : focusTarget(drawn));
        ASSERT_NE(node, nullptr) << "in the tree";
        EXPECT_EQ(node->role(), roleOf(drawn));
        // Qt keeps a password field's own name back, so the box around it carries it.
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

/// Every text the accessibility tree of @p window gives out: names, descriptions, values,
/// the text interface's contents and the value interface's value, each with its object.
QStringList accessibleTexts(QQuickWindow *window)
{
    QStringList texts;
    const QHash<QObject *, QAccessibleInterface *> tree = accessibleTree(window);
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        QAccessibleInterface *node = it.value();
        const QString owner = it.key()->objectName().isEmpty()
            ? QString::fromLatin1(it.key()->metaObject()->className())
            : it.key()->objectName();
        for (const QAccessible::Text kind : { QAccessible::Name, QAccessible::Description, QAccessible::Value,
                 QAccessible::Help, QAccessible::Accelerator })
            texts.append(owner + QStringLiteral(": ") + node->text(kind));
        if (QAccessibleTextInterface *text = node->textInterface()) {
            texts.append(owner + QStringLiteral(" text: ") + text->text(0, text->characterCount()));
            int start = 0;
            int end = 0;
            texts.append(owner + QStringLiteral(" line: ")
                + text->textAtOffset(0, QAccessible::LineBoundary, &start, &end));
        }
        if (QAccessibleValueInterface *value = node->valueInterface())
            texts.append(owner + QStringLiteral(" value: ") + value->currentValue().toString());
    }
    return texts;
}

// A password typed into the sign-in or the create-account window never reaches assistive
// technology: no name, value or text of the window's accessibility tree holds it; the field
// is still in the tree and shows that something was typed.
TEST(AccessiblePasswords, ATypedPasswordIsNeverGivenOut)
{
    const QString password = QStringLiteral("Zq7secretPw");
    for (const Screen screen : { Screen::SignInWindow, Screen::CreateAccountWindow }) {
        SCOPED_TRACE(screenName(screen));
        Client client;
        client.reach(screen, { "1280x720", { 1280, 720 }, 1.0 });
        int typedInto = 0;
        QQuickItem *lastTyped = nullptr;
        for (const DrawnControl &drawn : drawnControls(client.scope(screen))) {
            auto *input = qobject_cast<TextInput *>(drawn.control);
            if (!input || !input->password())
                continue;
            QQuickItem *field = focusTarget(drawn);
            field->forceActiveFocus();
            for (const QChar c : password)
                QTest::keyClick(client.window, c.toLatin1());
            client.settle();
            ASSERT_EQ(input->text(), password) << "the keyboard types into " << drawn.label.toStdString();
            ++typedInto;
            lastTyped = drawn.view;
        }
        ASSERT_GE(typedInto, 1) << "the window has a password field";
        const QHash<QObject *, QAccessibleInterface *> tree = accessibleTree(client.window);
        for (const DrawnControl &drawn : drawnControls(client.scope(screen))) {
            auto *input = qobject_cast<TextInput *>(drawn.control);
            if (!input || !input->password())
                continue;
            QAccessibleInterface *standIn = tree.value(passwordStandIn(drawn.view));
            ASSERT_NE(standIn, nullptr) << "the field is in the tree";
            EXPECT_TRUE(standIn->state().passwordEdit);
            EXPECT_EQ(standIn->state().focused, drawn.view == lastTyped) << "focused with its field";
            EXPECT_EQ(standIn->text(QAccessible::Value).size(), password.size()) << "the masked text";
        }
        for (const QString &text : accessibleTexts(client.window))
            EXPECT_FALSE(text.contains(password)) << text.toStdString();
    }
}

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

/// Presses the visible item named @p name as assistive technology does, by its action.
void pressByAction(QQuickWindow *window, const QString &name)
{
    QQuickItem *target = nullptr;
    for (QQuickItem *item : QmlHarness::itemsNamed(window->contentItem(), name))
        if (item->isVisible())
            target = item;
    ASSERT_NE(target, nullptr) << name.toStdString();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(target);
    ASSERT_TRUE(node && node->actionInterface()) << name.toStdString();
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Assistive technology presses a control by its name wherever it is; what lies beneath an
// open dialog or the loading overlay is out of its reach as it is out of a finger's.
TEST(AccessiblePresses, NothingBeneathADialogOrTheLoadingOverlayIsPressed)
{
    Client client;
    const WindowSize size { "1280x720", { 1280, 720 }, 1.0 };
    client.reach(Screen::Login, size);
    const auto registers = [&] { return client.link->sentNamed(QStringLiteral("UserRegister")).size(); };

    client.manager->loadingScreenManager()->ShowLoading();
    client.settle();
    pressByAction(client.window, QStringLiteral("guestButton"));
    client.settle();
    EXPECT_EQ(registers(), 0) << "under the loading overlay";
    client.manager->loadingScreenManager()->HideLoading();
    client.settle();

    pressByAction(client.window, QStringLiteral("signInLink"));
    client.settle();
    ASSERT_TRUE(client.manager->loginEmailWindow()->shown());
    pressByAction(client.window, QStringLiteral("guestButton"));
    client.settle();
    EXPECT_EQ(registers(), 0) << "under the sign-in window";
    pressByAction(client.window, QStringLiteral("signInBack"));
    client.settle();
    EXPECT_FALSE(client.manager->loginEmailWindow()->shown()) << "the window's own controls are in reach";

    pressByAction(client.window, QStringLiteral("guestButton"));
    client.settle();
    EXPECT_EQ(registers(), 1) << "with nothing over it";
}

} // namespace
