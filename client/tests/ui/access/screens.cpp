/*
 * Brings the client to a chosen screen by playing both the player and the server, then finds the
 * controls drawn there. `reach()` sizes the window, signs in, presses the controls' own buttons or
 * deals a hand, and ends with `settle()`, so that callers read a layout at rest. Server messages
 * go in through `receive()` or straight to the table's handlers, and time moves only as far as the
 * loop is stepped, except for the settings sheet's slide. `reach()` starts the manager anew on
 * each call, so a `Client` is meant for one screen.
 */
#include "screens.h"

#include "account/login_screen_manager.h"
#include "controls/row_list.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QTest>
#include <functional>

namespace {

// The 50,000,000 chips are also what `dealAHand()` seats the player with and what its
// start-of-play message reports; change them together.
constexpr const char *kSignedIn = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":50000000,"Level":3,"Xp":120,"Vip":"","Id":42,"Avatar":5,"Frame":3,"Password":"token-42"})";

// The QML types of the control views; a view declared in a file of its own (ArtButton)
// derives from one of them.
const QStringList kViewKinds = { QStringLiteral("ButtonView"), QStringLiteral("ToggleView"),
    QStringLiteral("TextInputView"), QStringLiteral("SliderView"), QStringLiteral("RowView") };

// Walks from the item's own class up to its bases, so an ArtButton derived from ButtonView gives
// "ButtonView". The QML engine may add a suffix beginning with "_QML" to a type's name; asking for
// it keeps out a type whose name merely starts with a kind's. Empty for an item that is no control
// view.
QString viewKind(const QObject *item)
{
    for (const QMetaObject *meta = item->metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        for (const QString &kind : kViewKinds)
            if (name == kind || name.startsWith(kind + QStringLiteral("_QML")))
                return kind;
    }
    return {};
}

} // namespace

// Used as the suffix of parameterised test names, so each must be unique and hold only letters,
// digits and underscores.
const char *screenName(Screen screen)
{
    switch (screen) {
    case Screen::Login:
        return "login";
    case Screen::SignInWindow:
        return "sign_in_window";
    case Screen::CreateAccountWindow:
        return "create_account_window";
    case Screen::Menu:
        return "menu";
    case Screen::Settings:
        return "settings";
    case Screen::Vip:
        return "vip";
    case Screen::Lobby:
        return "lobby";
    case Screen::BuyIn:
        return "buy_in";
    case Screen::Table:
        return "table";
    case Screen::RaisePanel:
        return "raise_panel";
    }
    return "";
}

// The object name that `Client::scope()` searches for. For the settings it must name the sliding
// sheet itself, because `settle()` takes its parent as the panel.
QString screenScope(Screen screen)
{
    switch (screen) {
    case Screen::Login:
        return QStringLiteral("loginScreen");
    case Screen::SignInWindow:
        return QStringLiteral("signInPanel");
    case Screen::CreateAccountWindow:
        return QStringLiteral("createAccountPanel");
    case Screen::Menu:
        return QStringLiteral("menuScreen");
    case Screen::Settings:
        return QStringLiteral("settingsSheet");
    case Screen::Vip:
        return QStringLiteral("vipPanel");
    case Screen::Lobby:
        return QStringLiteral("lobbyPanel");
    case Screen::BuyIn:
        return QStringLiteral("buyInPanel");
    case Screen::Table:
        return QStringLiteral("gameScreen");
    case Screen::RaisePanel:
        return QStringLiteral("raisePanel");
    }
    return {};
}

// The pixel ratio belongs to the running application, so one run covers only the rows that share
// it. At ratio 1 that is both desktop sizes, or 1280x720 alone with `touchSizesOnly`; at 3 it is
// the phone. Any other ratio gives an empty list, which the caller has to check.
QList<WindowSize> sizesOfThisProcess(bool touchSizesOnly)
{
    static const WindowSize sizes[] = {
        { "1280x720", { 1280, 720 }, 1.0 },
        { "1920x1080", { 1920, 1080 }, 1.0 },
        { "2400x1080_dpr3", { 2400, 1080 }, 3.0 },
    };
    const double ratio = qGuiApp->devicePixelRatio();
    QList<WindowSize> mine;
    for (const WindowSize &size : sizes) {
        // The touch checks are asked of the desktop window and the phone.
        if (touchSizesOnly && size.pixels.width() == 1920)
            continue;
        if (qFuzzyCompare(size.pixelRatio, ratio))
            mine.append(size);
    }
    return mine;
}

Client::Client()
{
    // Called by hand, as `TearDown()` is in the destructor, because tests create a `Client` as a
    // local object.
    SetUp();
    window = harness->load(QStringLiteral("Main.qml"));
}

Client::~Client()
{
    // The layout goes before the controls it binds.
    harness.reset();
    TearDown();
}

void Client::settle()
{
    harness->settle();
    // The settings sheet slides by the layout's own animation, which runs on the wall clock:
    // it is waited for, at rest against the stage's right edge when open, or gone when closing.
    if (QQuickItem *sheet = scope(Screen::Settings)) {
        QQuickItem *panel = sheet->parentItem();
        // In a panel 1280 wide the open sheet rests with its right edge at 1264. It comes in from
        // the right, so the wait below ends once that edge is no further out, give or take half a
        // unit.
        const double edge = panel->width() - 16;
        if (panel->property("open").toBool())
            EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->x() + sheet->width() <= edge + 0.5; }, 3000));
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->isVisible(); }, 3000));
        harness->settle();
    }
}

// Plays one server message to its end: the loop's step comes after the event so that work it
// started can advance, and pending credential work runs before the layout settles.
void Client::receive(const char *name, const char *json)
{
    link->fireEvent(QString::fromUtf8(name), QString::fromUtf8(json));
    loop.step(0.125);
    credentials.runPending();
    harness->settle();
}

// The first visible item of that name, or null when the screen is not showing. `settle()` relies
// on the null to skip its wait when there is no sheet.
QQuickItem *Client::scope(Screen screen) const
{
    for (QQuickItem *item : QmlHarness::itemsNamed(window->contentItem(), screenScope(screen)))
        if (item->isVisible())
            return item;
    return nullptr;
}

// Goes only as far as a connected login screen; no account is chosen yet, so callers can press any
// of its buttons next.
void Client::signIn()
{
    manager->Start();
    stepFor(10.0);
    link->fireConnected();
    receive("AppInfo", R"({"Version":"1.0.0"})");
}

void Client::signInAsGuest()
{
    signIn();
    manager->loginScreenManager()->guestLoginBtn->press();
    receive("VerifyUser", kSignedIn);
    manager->menuScreenManager()->dailyRewardPanelManager->setShown(false);
}

void Client::dealAHand()
{
    // The table shows the signed-in player's balance: the player signs in first.
    signInAsGuest();
    TableManager &table = *manager->table();
    LobbyManager &lobby = *manager->lobby();
    manager->splashScreen()->setShown(false);
    manager->loadingScreenManager()->HideLoading();
    table.ResetForStartUp();
    manager->LoadGameScene();
    lobby.nameTxt2->setText(QStringLiteral("Guest 4821"));
    lobby.TableImage->setSource(QStringLiteral("qrc:/assets/table/table_0.svg"));
    // Seat 2 becomes the player's own before anyone sits down; the join, dealer and turn messages
    // below use the same number.
    table.SetYou(2, 0);
    // Avatar and frame follow from the seat, so the five players differ: seat 2 gets avatar 5 and
    // frame 2.
    const auto join = [&](qint32 seat, const char *name, qint64 chips) {
        wire::PlayerJoinResponseData player;
        player.Seat = seat;
        player.Chips = chips;
        player.Name = QString::fromLatin1(name);
        player.Avatar = seat + 3;
        player.Frame = seat;
        table.SeatPlayer(player, false);
    };
    join(2, "Guest 4821", 50'000'000);
    join(3, "Bot Ada", 42'000'000);
    join(0, "Bot Boole", 61'500'000);
    join(4, "Bot Curie", 9'800'000);
    join(1, "Bot Dijkstra", 1'250'000'000);
    loop.start(table.OnBlindBetConnected(record<wire::BlindBet>(
                   R"({"SmallBlindseat":3,"BigBlindseat":4,"BetAmount":600000,"DealerSeat":2})")),
        table.routines());
    QStringList deck;
    // 7 and 52 share no factor, so every number from 0 to 51 comes up exactly once, in the same
    // order on each run: 3, 10, 17 and so on, wrapping to 0 at i = 7.
    for (int i = 0; i < 52; ++i)
        deck.append(QString::number((i * 7 + 3) % 52));
    wire::PassCard pass;
    pass.Shuffle = deck.join(u',');
    loop.start(table.OnPassCardConnected(pass), table.routines());
    // Gives the routines started above time to run before the centre cards open.
    stepFor(4.0, 1.0 / 60);
    table.OnCenterCardOpenConnected(
        record<wire::CenterCardOpenResponse>(R"({"PotValue":"1800000","CenterCardValue":1})"));
    stepFor(1.5, 1.0 / 60);
    // The turn goes to the player's own seat, which is the state `reach()` needs before it presses
    // the raise button.
    table.OnCurrPlayConnected(record<wire::CurrPlay>(R"({"CurrentSeat":2,"Timer":10})"));
    table.OnStartPlayConnected(record<wire::StartPlay>(
        R"({"CurrPlay":2,"MaxBet":600000,"Chips":50000000,"StartBetAmount":600000,"CurrBet":0})"));
    stepFor(1.0, 1.0 / 60);
}

void Client::reach(Screen screen, const WindowSize &size)
{
    // The table's sizes are in physical pixels and the window takes logical ones: 2400x1080 at
    // ratio 3 becomes 800x360.
    window->resize(
        qRound(size.pixels.width() / size.pixelRatio), qRound(size.pixels.height() / size.pixelRatio));
    switch (screen) {
    case Screen::Login:
        signIn();
        break;
    case Screen::SignInWindow:
        signIn();
        manager->loginScreenManager()->signInWindowBtn->press();
        break;
    case Screen::CreateAccountWindow:
        signIn();
        manager->loginScreenManager()->createAccountWindowBtn->press();
        break;
    case Screen::Menu:
    case Screen::Settings:
    case Screen::Vip:
    case Screen::Lobby:
    case Screen::BuyIn:
        signInAsGuest();
        if (screen == Screen::Settings)
            manager->menuScreenManager()->settingsBtn->press();
        if (screen == Screen::Vip)
            manager->menuScreenManager()->vipBtn->press();
        if (screen == Screen::Lobby || screen == Screen::BuyIn)
            manager->menuScreenManager()->playBtn->press();
        // The buy-in is reached through the lobby, so the play button has been pressed already;
        // there must be at least one category tile.
        if (screen == Screen::BuyIn) {
            manager->lobby()->lobbyCategoryTiles.first()->press();
            manager->loadingScreenManager()->HideLoading();
        }
        break;
    case Screen::Table:
    case Screen::RaisePanel:
        dealAHand();
        if (screen == Screen::RaisePanel)
            manager->table()->youPanel->RaiseBtnObj->press();
        break;
    }
    // The presses above do not step the loop themselves, so what they started gets its first step
    // here.
    loop.step(0.125);
    settle();
}

// Reads the value by binding it in a small QML object. The name is pasted into the source, so it
// must be a plain property name. Gives an invalid variant if the object cannot be created.
QVariant themeValue(QQmlEngine &engine, const char *name)
{
    QQmlComponent reader(&engine);
    reader.setData(
        "import QtQml\nimport Felt\nQtObject { property var value: Theme." + QByteArray(name) + " }",
        QUrl(QStringLiteral("qrc:/qt/qml/Felt/ThemeReader.qml")));
    const std::unique_ptr<QObject> object(reader.create());
    return object ? object->property("value") : QVariant();
}

// Lists parents before their children. A hidden or fully transparent item ends the search below
// it, since its children are not seen either; disabled views and views with no control bound are
// left out. A null scope gives an empty list.
QList<DrawnControl> drawnControls(QQuickItem *scope)
{
    QList<DrawnControl> found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        const QString kind = viewKind(item);
        const char *property = kind == QStringLiteral("RowView") ? "row" : "control";
        if (!kind.isEmpty() && item->isEnabled()) {
            auto *control = item->property(property).value<Node *>();
            if (control) {
                const QString label
                    = item->objectName().isEmpty() ? control->objectName() : item->objectName();
                found.append({ item, control, kind, label });
            }
        }
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    if (scope)
        visit(scope);
    return found;
}
