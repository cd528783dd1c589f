#pragma once

#include "controller_fixture.h"
#include "qml_harness.h"
#include "wire/convert_response.h"

#include <QJsonObject>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class TableManager;

/// @brief The whole client's layout (Main.qml) offscreen on a controller whose connection
/// is a fake: the screens' tests drive it by presses on what is drawn and read it back.
///
/// SetUp builds the controller only; a test reaches its screen with startToLogin() and
/// signInAsGuest() (the menu, or openMenu() for both), or loadLayout() and skipStartUp() (a table fed
/// records). The layout goes before the controls it binds to.
class UiStage : public ControllerFixture
{
protected:
    void TearDown() override;

    /// Loads Main.qml into window; fails the test when it does not load.
    void loadLayout();
    /// Starts the controller on the layout, through the splash, connected, with the server's
    /// version received: the login screen.
    void startToLogin();
    /// From the login screen, presses Guest and receives @p profile: the menu.
    void signInAsGuest(const char *profile);
    /// Closes the daily-reward panel that a sign-in opens on the menu.
    void hideDailyReward();
    /// All three: the menu of a guest signed in with @p profile, the daily reward closed.
    void openMenu(const char *profile);
    /// Past the start-up without a connection: no splash, no loading overlay, an empty table.
    void skipStartUp();
    /// The game screen with the first table's picture, as entering a room shows it.
    void showTable();
    [[nodiscard]] TableManager &table() const;
    /// The table shown with the local player ("Guest 4821", 50,000,000) at server seat 2 and
    /// three bots round it, seat 2 dealing and seats 3 and 4 posting 600,000: the next step
    /// deals the cards.
    void postBlindsAtAFullTable();
    /// Seats @p name at server seat @p seat, as the server's join record does, in a frame of
    /// the seat's number.
    void join(qint32 seat, const char *name, qint32 avatar, qint64 chips);

    /// The server's event @p name with @p json, handled in one frame, with the credential
    /// store's pending answers and the layout caught up.
    void receive(const char *name, const QString &json);

    /// The first item named @p name, shown or not; nullptr when there is none.
    [[nodiscard]] QQuickItem *item(const QString &name) const;
    /// The first visible item named @p name; a test failure and nullptr when there is none.
    [[nodiscard]] QQuickItem *visibleItem(const QString &name) const;
    /// The visible items named @p name, top to bottom, once the lists have laid out their
    /// rows (a grab polishes the window).
    [[nodiscard]] QList<QQuickItem *> visibleItems(const char *name) const;
    /// The drawn texts of the visible items named @p name, top to bottom.
    [[nodiscard]] QStringList textsOf(const char *name) const;

    /// Clicks the middle of @p target, where the player would; nothing else runs.
    void click(QQuickItem *target);
    /// Clicks @p target, which must be on screen, then lets one frame and the layout run.
    void tapItem(QQuickItem *target);
    /// Taps the first visible item named @p name.
    void tap(const QString &name);
    /// Taps the topmost visible item named @p name; fails the test when there is none.
    void tapFirst(const char *name);

    /// Waits for the layout's own animations (a sliding panel) to come to rest at @p done.
    void settleUntil(const std::function<bool()> &done);

    /// The JSON object of the last request named @p name; empty when none was sent.
    [[nodiscard]] QJsonObject lastSent(const char *name) const;
    [[nodiscard]] int sentCount(const char *name) const;

    /// Saves the window as @p name at the stage's size and as @p name_1080 at 1920×1080.
    void shoot(const QString &name);
    /// Saves the window as @p name at its size; returns the path.
    QString grabAs(const char *name);

    template<typename R> static std::optional<R> record(const char *json);

    std::unique_ptr<QmlHarness> qmlHarness = std::make_unique<QmlHarness>();
    QmlHarness &qml = *qmlHarness;
    QQuickWindow *window = nullptr;
};

/// A received record read from @p json as the connection reads it.
template<typename R> std::optional<R> UiStage::record(const char *json)
{
    return wire::ConvertResponse<R>(QString::fromUtf8(json));
}
