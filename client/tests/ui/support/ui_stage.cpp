/*
 * Carries a UI test from a bare controller to a drawn screen, then lets it press items and read
 * them back. Input takes two ways: receive() fires a server event on the fake link, and the tap
 * methods click the window at an item's centre; both then step the controller's loop by one frame
 * of 0.125 and settle the layout, so that the next read sees the result. The layout must be loaded
 * before items are looked up, and the link must exist before events are fired.
 */
#include "ui_stage.h"

#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "lobby/lobby_manager.h"
#include "table/table_manager.h"

#include <QJsonDocument>
#include <QTest>
#include <algorithm>

void UiStage::TearDown()
{
    // This destroys the engine and its window, so the qml reference and the window pointer must
    // not be used from here on.
    qmlHarness.reset();
    ControllerFixture::TearDown();
}

void UiStage::loadLayout()
{
    window = qml.load(QStringLiteral("Main.qml"));
    ASSERT_NE(window, nullptr);
}

void UiStage::startToLogin()
{
    manager->Start();
    ASSERT_NO_FATAL_FAILURE(loadLayout());
    stepFor(10.0);
    // The calls below use link without a check, so the start-up has to have produced it by now.
    ASSERT_NE(link, nullptr);
    link->fireConnected();
    receive("AppInfo", QStringLiteral(R"({"Version":"1.0.0"})"));
}

void UiStage::signInAsGuest(const char *profile)
{
    tapFirst("guestButton");
    receive("VerifyUser", QString::fromUtf8(profile));
    ASSERT_TRUE(manager->MenuScreen()->shown());
}

void UiStage::hideDailyReward()
{
    manager->menuScreenManager()->dailyRewardPanelManager->setShown(false);
    qml.settle();
}

void UiStage::openMenu(const char *profile)
{
    // Each step needs the screen the one before it reached, so a fatal failure in either stops the
    // sequence here.
    ASSERT_NO_FATAL_FAILURE(startToLogin());
    ASSERT_NO_FATAL_FAILURE(signInAsGuest(profile));
    hideDailyReward();
}

void UiStage::skipStartUp()
{
    manager->splashScreen()->setShown(false);
    manager->loadingScreenManager()->HideLoading();
    manager->table()->ResetForStartUp();
}

void UiStage::showTable()
{
    manager->LoadGameScene();
    manager->lobby()->TableImage->setSource(QStringLiteral("qrc:/assets/table/table_0.svg"));
}

TableManager &UiStage::table() const
{
    return *manager->table();
}

void UiStage::postBlindsAtAFullTable()
{
    showTable();
    // The local player's seat is set before the first join, which fills that same seat 2.
    table().SetYou(2, 0);
    join(2, "Guest 4821", 3, 50'000'000);
    join(3, "Bot Ada", 7, 42'000'000);
    join(0, "Bot Boole", 11, 61'500'000);
    join(4, "Bot Curie", 15, 9'800'000);
    // Only starts the routine; no step follows, so the test decides when time moves on.
    loop.start(table().OnBlindBetConnected(record<wire::BlindBet>(
                   R"({"SmallBlindseat":3,"BigBlindseat":4,"BetAmount":600000,"DealerSeat":2})")),
        table().routines());
}

void UiStage::join(qint32 seat, const char *name, qint32 avatar, qint64 chips)
{
    // Builds the record directly and hands it to the table, so neither the link nor the JSON
    // reading takes part.
    wire::PlayerJoinResponseData record;
    record.Seat = seat;
    record.Chips = chips;
    record.Name = QString::fromLatin1(name);
    record.Avatar = avatar;
    record.Frame = seat;
    table().SeatPlayer(record, false);
}

void UiStage::receive(const char *name, const QString &json)
{
    link->fireEvent(QString::fromUtf8(name), json);
    loop.step(0.125);
    // Runs after the frame, so credential requests made while handling the event are answered
    // within this same call; settling last lets the layout see both.
    credentials.runPending();
    qml.settle();
}

QQuickItem *UiStage::item(const QString &name) const
{
    return QmlHarness::itemNamed(window->contentItem(), name);
}

// Takes the first match in tree order and renders nothing beforehand, unlike tapFirst(), which
// goes by position on screen.
QQuickItem *UiStage::visibleItem(const QString &name) const
{
    for (QQuickItem *candidate : QmlHarness::itemsNamed(window->contentItem(), name))
        if (candidate->isVisible())
            return candidate;
    ADD_FAILURE() << "no visible item " << name.toStdString();
    return nullptr;
}

QList<QQuickItem *> UiStage::visibleItems(const char *name) const
{
    // The image is thrown away; the grab is made for its side effect, without which rows just
    // received could still be missing from the tree.
    static_cast<void>(window->grabWindow());
    QList<QQuickItem *> found = QmlHarness::itemsNamed(window->contentItem(), QLatin1String(name));
    found.removeIf([](const QQuickItem *item) { return !item->isVisible(); });
    // Orders by the top edge in the scene only; std::sort is not stable, so items at the same
    // height come in no fixed order.
    std::sort(found.begin(), found.end(), [](const QQuickItem *a, const QQuickItem *b) {
        return a->mapToScene({ 0, 0 }).y() < b->mapToScene({ 0, 0 }).y();
    });
    return found;
}

QStringList UiStage::textsOf(const char *name) const
{
    QStringList texts;
    for (const QQuickItem *item : visibleItems(name))
        texts.append(item->property("text").toString());
    return texts;
}

void UiStage::click(QQuickItem *target)
{
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    // The click goes to the window, not to the item, so something drawn over the centre would
    // receive it instead.
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void UiStage::tapItem(QQuickItem *target)
{
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    // An item scrolled or slid out of the window still counts as visible, but a click at its
    // centre would reach nothing.
    ASSERT_TRUE(window->contentItem()->contains(at)) << "the item is on screen";
    ASSERT_NO_FATAL_FAILURE(click(target));
    loop.step(0.125);
    qml.settle();
}

void UiStage::tap(const QString &name)
{
    // A missing item has already been reported as a failure by visibleItem(), so there is nothing
    // more to do.
    if (QQuickItem *target = visibleItem(name))
        tapItem(target);
}

void UiStage::tapFirst(const char *name)
{
    const QList<QQuickItem *> found = visibleItems(name);
    ASSERT_FALSE(found.isEmpty()) << "no visible item " << name;
    tapItem(found.first());
}

void UiStage::settleUntil(const std::function<bool()> &done)
{
    // Waiting runs Qt's events but not the controller's loop, so done must depend on the layout
    // alone. Running out of the 3 seconds fails the test without stopping it.
    EXPECT_TRUE(QTest::qWaitFor(done, 3000));
    qml.settle();
}

QJsonObject UiStage::lastSent(const char *name) const
{
    const auto sent = link->sentNamed(QString::fromUtf8(name));
    // A request sent without text gives the same empty object as one never sent; sentCount() tells
    // them apart.
    if (sent.isEmpty() || !sent.last().text)
        return {};
    return QJsonDocument::fromJson(sent.last().text->toUtf8()).object();
}

int UiStage::sentCount(const char *name) const
{
    return int(link->sentNamed(QString::fromLatin1(name)).size());
}

void UiStage::shoot(const QString &name)
{
    EXPECT_EQ(qml.saveScreenshotsAtBothSizes(name).size(), 2) << "both grabs have their sizes";
}

QString UiStage::grabAs(const char *name)
{
    qml.settle();
    return qml.saveScreenshot(QString::fromLatin1(name));
}
