#pragma once

#include "account/account_manager.h"
#include "controller_fixture.h"
#include "controls/button.h"
#include "controls/slider.h"
#include "controls/text_input.h"
#include "controls/toggle.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "lobby/lobby_manager.h"
#include "qml_harness.h"
#include "table/table_manager.h"
#include "wire/convert_response.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <memory>

/// @brief The screens the touch, legibility and accessibility checks visit.
enum class Screen {
    Login,
    SignInWindow,
    CreateAccountWindow,
    Menu,
    Settings,
    Vip,
    Lobby,
    BuyIn,
    Table,
    RaisePanel,
};

/// The screen's name, for test names and screenshots.
[[nodiscard]] const char *screenName(Screen screen);
/// The object name of the layout item that holds the screen's own controls.
[[nodiscard]] QString screenScope(Screen screen);

/// @brief A window size and its device pixel ratio; the window is pixels / ratio large.
struct WindowSize
{
    const char *name;
    QSize pixels;
    double pixelRatio;
};

/// The sizes of the checks: a desktop window, a full-HD one and a phone held in landscape.
/// A process has one device pixel ratio (QT_SCALE_FACTOR), so each run takes the sizes of
/// its own ratio; the ctest entries run the suite once per ratio.
[[nodiscard]] QList<WindowSize> sizesOfThisProcess(bool touchSizesOnly);

/// @brief The whole client on a fake connection with its layout loaded, brought to a screen.
///
/// A gtest fixture's machinery reused as a plain object: a touch check presses each control
/// on a fresh client, since a press may leave the screen.
class Client : public ControllerFixture
{
public:
    Client();
    ~Client() override;
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;
    void TestBody() override { }
    using ControllerFixture::device;
    using ControllerFixture::link;
    using ControllerFixture::loop;
    using ControllerFixture::manager;
    using ControllerFixture::prefs;

    /// Shows the window at @p size and leads the client to @p screen.
    void reach(Screen screen, const WindowSize &size);
    /// The item holding @p screen's controls; null when it is not shown.
    [[nodiscard]] QQuickItem *scope(Screen screen) const;
    /// Renders pending frames and lets the layout's own animations come to rest.
    void settle();

    /// Feeds the table a record as if the server had sent it.
    template<typename R> static std::optional<R> record(const char *json)
    {
        return wire::ConvertResponse<R>(QString::fromUtf8(json));
    }
    void receive(const char *name, const char *json);

    std::unique_ptr<QmlHarness> harness = std::make_unique<QmlHarness>();
    QQuickWindow *window = nullptr;

private:
    void signIn();
    void signInAsGuest();
    void dealAHand();
};

/// The value of the theme's property @p name.
[[nodiscard]] QVariant themeValue(QQmlEngine &engine, const char *name);

/// @brief One control's view as drawn: the layout item and the control it is bound to.
struct DrawnControl
{
    QQuickItem *view;
    Node *control;
    /// The view's QML type ("ButtonView", "ToggleView", "TextInputView", "SliderView" or
    /// "RowView").
    QString kind;
    /// What the item is called in failure messages.
    QString label;
};

/// Every visible, enabled control view under @p scope, in depth-first order.
[[nodiscard]] QList<DrawnControl> drawnControls(QQuickItem *scope);
