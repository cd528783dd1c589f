/*
 * Runs the presentation service against fake audio and device back ends, draws it with the real
 * QML stage, and checks what appears on screen. A test calls the service, advances the frame loop
 * by hand, lets the QML settle, then looks up items by name, samples pixels or sends mouse and key
 * events. Answers come back through callbacks into local lists, and through counters kept by the
 * fixture and the fake device. Tests also end by requiring an empty QML warning list, so a broken
 * binding fails them even when the picture looks right.
 */
#include "app/qml_world.h"
#include "controls/label.h"
#include "controls/node.h"
#include "core/chip_format.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"
#include "qml_harness.h"
#include "table/table_layout.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"

#include <QAccessible>
#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QQuickItem>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The items named @p name in the visual tree under @p item (delegates are not QObject
// children of the tree they are drawn in).
// Where world point @p world is drawn on the stage.
QPointF stagePoint(QPointF world)
{
    // With 0 as the second argument the result can be compared with the centre of an item: the
    // local player's anchor comes out at (640, 610).
    const World transform;
    return { transform.stageX(world.x(), 0), transform.stageY(world.y(), 0) };
}

// Lightness runs from 0 to 255 and lets two grabs be compared as darker or lighter without fixing
// an exact colour.
int lightness(const QImage &image, QPoint at)
{
    return image.pixelColor(at).lightness();
}

/// The presentation service with its real visuals, drawn by the real QML on a stage.
class PresentationScreens : public ::testing::Test
{
protected:
    PresentationScreens()
    {
        canvas->setObjectName(QStringLiteral("Canvas"));
        canvas->setParentNode(&scene);
        balance->setLocalPosition({ 420, 310 });
        // The starting figure goes through the same formatter that the flight's hooks receive, so
        // the text before and after a count-up has one format.
        balanceText->setText(ChipFormat::ChipsToTxt(playerChips));
        ui.coinFlight().setCoinSprite(QStringLiteral("qrc:/assets/chips/coin.svg"));
        // The flight works on this node: its coins end on the text inside it, and a copy covers it
        // while the figure counts up.
        ui.coinFlight().setCoinAmountForClone(balance);

        // Initial properties apply only to what the engine loads afterwards, so both nodes must be
        // handed over before the load call below.
        qml.engine().setInitialProperties(
            { { QStringLiteral("canvas"), QVariant::fromValue<QObject *>(canvas) },
                { QStringLiteral("balance"), QVariant::fromValue<QObject *>(balanceText) } });
        // A fatal gtest assertion cannot be used in a constructor, so each test checks the window
        // for null as its first step.
        window = qml.load(QStringLiteral("tests/PresentationStage.qml"));
    }

    void step(double seconds)
    {
        // The time is rounded to whole frames: 0.25 s gives 15 steps and 1.0 / 60 gives one.
        // Rounding instead of truncating keeps a quotient such as 14.999 from losing a frame; a
        // time under half a frame steps nothing.
        constexpr double frame = 1.0 / 60;
        for (long i = 0; i < std::lround(seconds / frame); ++i)
            loop.step(frame);
        // The QML settles once, after the last frame. A test that must see the frames in between
        // has to call this with one frame at a time.
        qml.settle();
    }
    /// The centre, in window pixels, of @p item, shown or not.
    static QPointF centre(const QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    [[nodiscard]] QList<QQuickItem *> items(const char *name) const
    {
        // Hidden items are included, so an empty list means the item has left the tree, while a
        // hidden one must be tested with isVisible().
        return QmlHarness::itemsNamed(window->contentItem(), QLatin1String(name));
    }
    /// The centre, in window pixels, of the visible QML item named @p name.
    QPoint centreOf(const char *name)
    {
        for (QQuickItem *item : items(name)) {
            if (item->isVisible())
                return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        }
        // The function returns a value, so it can only record a non-fatal failure. The test goes
        // on with the point (0, 0), and a click that follows lands in the window's corner.
        ADD_FAILURE() << "no visible item " << name;
        return {};
    }
    void click(QPoint at)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        qml.settle();
    }

    // Members are built in this order and destroyed in reverse. The managers further down take
    // references to the loop, preferences, device and random source, so those must stay above
    // them.
    FrameLoop loop;
    MemoryPrefs prefs;
    FakeAudioOut audioOut;
    FakeDevice device;
    // A fixed seed makes the random choices repeat from run to run, which the distance and pixel
    // limits in the tests rely on.
    SeededRandom random { 2024 };
    Node scene;
    Node *canvas = new Node(&scene);
    Node *balance = canvas->make<Node>("ChipsDisplay");
    Label *balanceText = balance->make<Label>("chipsTxt");
    // The flight reads this through a hook and no test changes it, so the figure expected after a
    // credit is this value plus the credit.
    qint64 playerChips = 125000;
    int profileRequests = 0;
    AudioManager audio { loop, prefs, random, &audioOut, &audioOut, {}, {} };
    // The hooks supply the current chips, count the profile requests and format figures. Two of
    // them capture the fixture, so they must not be called after it is gone.
    UIManager ui { loop, &scene, audio, device, random,
        CoinFlight::Hooks {
            [this] { return playerChips; }, [this] { ++profileRequests; }, &ChipFormat::ChipsToTxt } };
    QmlHarness qml; // last: the QML goes before the objects it binds to
    QQuickWindow *window = nullptr;
};

TEST_F(PresentationScreens, DialogDrawsItsTextsAndForwardsEveryPress)
{
    ASSERT_NE(window, nullptr);
    const QImage before = qml.grab();
    QList<bool> answers;
    // The flag after the callback makes the dialog cancelable, and the last two strings label the
    // cancel and confirm buttons.
    ui.ShowDialogueWindow(
        "Connection Error",
        "Could not reconnect to server. Please check your internet connection and try again.",
        [&](bool ok) { answers.append(ok); }, true, "Connection Error", "Cancel", "OK");
    const QImage shown = qml.grab();
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("presentation_dialog"))));
    // The sampled point is near the lower left corner, away from the dialog's panel, so only the
    // veil can change it.
    EXPECT_LT(lightness(shown, { 40, 680 }), lightness(before, { 40, 680 })) << "the veil darkens the stage";
    EXPECT_GT(QmlHarness::pixelsNear(shown, QColor(0xe6, 0xb8, 0x4a), QRect(440, 120, 400, 70)), 40)
        << "the header ribbon";

    click(centreOf("confirmButton"));
    EXPECT_EQ(answers, QList<bool> { true });
    EXPECT_FALSE(ui.dialogueObject()->shown());

    ui.ShowDialogueWindow(
        "Are you sure?", "You want to exit from the application", [&](bool ok) { answers.append(ok); }, false,
        "EXIT APP", "Cancel", "Exit");
    // The close button stays in the tree when the dialog is not cancelable; it is hidden, not
    // removed.
    ASSERT_EQ(items("closeButton").size(), 1);
    EXPECT_FALSE(items("closeButton")[0]->isVisible());
    click({ 60, 660 });
    EXPECT_TRUE(ui.dialogueObject()->shown()) << "not cancelable: a background press keeps it";
    qml.saveScreenshot(QStringLiteral("presentation_dialog_exit"));
    click(centreOf("cancelButton"));
    // Just one new answer since the confirm press also proves that the background press above
    // called nothing.
    EXPECT_EQ(answers, (QList<bool> { true, false }));

    ui.ShowDialogueWindow(
        "Dummy Purchase", "Buy 5M chips?", [&](bool ok) { answers.append(ok); }, true, "Update Required",
        "Cancel", "Purchase");
    click(centreOf("closeButton"));
    EXPECT_EQ(answers, (QList<bool> { true, false, false }));
    ui.ShowDialogueWindow(
        "Dummy Purchase", "Buy 5M chips?", [&](bool ok) { answers.append(ok); }, true, "Update Required",
        "Cancel", "Purchase");
    // Closing by the background differs from the close button: the dialog goes without calling
    // back, so the count of answers stays at three.
    click({ 60, 660 });
    EXPECT_FALSE(ui.dialogueObject()->shown()) << "cancelable: a background press closes it";
    EXPECT_EQ(answers.size(), 3);

    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(PresentationScreens, TheDialogsControlsAreNamedForAssistiveTechnologyAndWorkFromTheKeyboard)
{
    ASSERT_NE(window, nullptr);
    QList<bool> answers;
    ui.ShowDialogueWindow(
        "Dummy Purchase", "Buy 5M chips?", [&](bool ok) { answers.append(ok); }, true, "Update Required",
        "Cancel", "Purchase");
    qml.settle();
    const struct
    {
        const char *item;
        QString name;
    } controls[] = {
        { "cancelButton", QStringLiteral("Cancel") },
        { "confirmButton", QStringLiteral("Purchase") },
        { "closeButton", QStringLiteral("Close button") },
    };
    for (const auto &control : controls) {
        SCOPED_TRACE(control.item);
        ASSERT_EQ(items(control.item).size(), 1);
        // Assistive technology sees an item through this interface; role and name are read from it
        // and not from the QML properties.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(items(control.item)[0]);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), control.name);
        EXPECT_TRUE(items(control.item)[0]->activeFocusOnTab());
    }

    // Tab reaches the buttons in order; Space and Enter press the one with the focus.
    window->requestActivate();
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Tab);
    qml.settle();
    ASSERT_TRUE(items("confirmButton")[0]->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(answers, QList<bool> { true });

    ui.ShowDialogueWindow(
        "Dummy Purchase", "Buy 5M chips?", [&](bool ok) { answers.append(ok); }, true, "Update Required",
        "Cancel", "Purchase");
    qml.settle();
    // Focus is forced here, so this part checks only that Enter presses the close button and
    // answers false, as a mouse press does.
    items("closeButton")[0]->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(answers, (QList<bool> { true, false }));
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(PresentationScreens, ToastHoldsLowOnTheStage)
{
    ASSERT_NE(window, nullptr);
    ui.ShowToast("Purchase successful! Coins added to your account.");
    step(0.25);
    const QPoint pill = centreOf("toastPill");
    // Stage y grows downwards: the pill passes 615 after 15 frames and rests at 590, 25 pixels
    // higher.
    EXPECT_NEAR(pill.y(), 360 + 230 + 25, 2) << "halfway up its rise";
    step(0.75);
    const QImage image = qml.grab();
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("presentation_toast"))));
    EXPECT_EQ(centreOf("toastPill"), QPoint(640, 590));
    EXPECT_GT(QmlHarness::pixelsNear(image, QColor(0x14, 0x1a, 0x17), QRect(300, 565, 680, 50)), 300)
        << "the dark pill";
    EXPECT_GT(QmlHarness::pixelsNear(image, QColor(0xff, 0xf6, 0xdc), QRect(300, 570, 680, 40)), 10)
        << "the text";
    step(3.0);
    // The toast's item must be gone from the tree altogether, not just faded or hidden.
    EXPECT_TRUE(items("toastPill").isEmpty());
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(PresentationScreens, CoinFlightMidRun)
{
    ASSERT_NE(window, nullptr);
    const QImage before = qml.grab();
    ui.ShowCoinAnimation({ -260, -120 }, 1000000);
    step(0.5);
    const QImage image = qml.grab();
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("presentation_coin_flight"))));
    const QColor gold(0xf0, 0xbf, 0x3a);
    // The stage may hold gold of its own, so the count is compared with the grab taken before the
    // flight.
    EXPECT_GT(QmlHarness::pixelsNear(image, gold), QmlHarness::pixelsNear(before, gold) + 40)
        << "coins are in the air";

    step(3.0);
    // The profile is asked for once per flight, not once per coin.
    EXPECT_EQ(profileRequests, 1);
    EXPECT_EQ(QmlHarness::pixelsNear(qml.grab(), gold), QmlHarness::pixelsNear(before, gold))
        << "the flight cleared away";
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(PresentationScreens, CoinsLandOnTheBalanceTextWhichCountsUpToTheNewFigure)
{
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(items("chipsTxt").size(), 1);
    const QPointF balanceText = centre(items("chipsTxt")[0]);
    const QPointF launch = stagePoint({ -260, -120 });

    // 1,020,000 chips make 17 coins of 60,000 each, so the count-up ends on a round figure.
    constexpr qint64 credit = 1020000;
    ASSERT_EQ(credit % CoinFlight::GetVisualCoinCount(credit), 0);
    ui.ShowCoinAnimation({ -260, -120 }, credit);
    step(1.0 / 60); // the layer and its pool of coins are made on the flight's first frame
    // The list is taken once and stays valid because the coins are pooled. It holds the whole
    // batch, more than the 17 that fly.
    const QList<QQuickItem *> coins = items("coin");
    ASSERT_EQ(coins.size(), CoinFlight::poolBatch);
    // Frame by frame: where each coin is first seen, and whether it is still in the air.
    QHash<QQuickItem *, QPointF> firstSeen;
    // Single frames are needed to catch a coin close to its launch point; a longer step would
    // first see it well on its way.
    for (int frame = 0; frame < 100; ++frame) {
        step(1.0 / 60);
        for (QQuickItem *coin : coins) {
            // The first position is kept and later ones ignored. Pool coins that never show stay
            // out of the map, so its size is the number of coins flown.
            if (coin->isVisible() && !firstSeen.contains(coin))
                firstSeen.insert(coin, centre(coin));
        }
    }
    EXPECT_EQ(firstSeen.size(), CoinFlight::GetVisualCoinCount(credit));
    for (auto seen = firstSeen.cbegin(); seen != firstSeen.cend(); ++seen) {
        EXPECT_LT(QLineF(seen.value(), launch).length(), 35) << "a coin starts in the burst";
        EXPECT_FALSE(seen.key()->isVisible()) << "every coin has landed";
        // A landed coin is hidden but keeps its last geometry, so its end point can still be
        // measured.
        EXPECT_LT(QLineF(centre(seen.key()), balanceText).length(), 1.0) << "a coin ends on the balance text";
    }

    // The last count-up is over; the copy holds for 1.5 s after the last landing.
    ASSERT_EQ(items("balanceCopy").size(), 1);
    QQuickItem *copy = items("balanceCopy")[0];
    EXPECT_TRUE(copy->isVisible());
    EXPECT_LT(QLineF(centre(copy), centre(items("chipsDisplay")[0])).length(), 1.0)
        << "the copy covers the display";
    const auto *figure = copy->property("figureItem").value<QQuickItem *>();
    ASSERT_NE(figure, nullptr);
    // The copy shows 125,000 + 1,020,000 = 1,145,000 chips, formatted.
    EXPECT_EQ(figure->property("text").toString(), ChipFormat::ChipsToTxt(playerChips + credit));
    qml.saveScreenshot(QStringLiteral("presentation_coin_landed"));
    EXPECT_EQ(qml.warnings(), QStringList());

    // Then the copy goes, and its view with it, without a word from the layout. Deleted
    // later, as the app's own event loop deletes it.
    step(2.0);
    // Deferred deletions are not handled by plain event processing outside an event loop, so they
    // are sent explicitly; otherwise the copy's item could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qml.settle();
    EXPECT_TRUE(items("balanceCopy").isEmpty());
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(PresentationScreens, TheStageDrawsTheTableWhereTheLayoutPutsIt)
{
    ASSERT_NE(window, nullptr);
    const TableLayout &layout = TableLayout::standard();
    ASSERT_EQ(items("felt").size(), 1);
    EXPECT_EQ(centre(items("felt")[0]), stagePoint(layout.feltCenter()));
    const QList<QQuickItem *> seats = items("seat");
    ASSERT_EQ(seats.size(), TableLayout::seatCount);
    EXPECT_EQ(centre(seats[0]), QPointF(640, 360 + 250)) << "the local player at the bottom centre";
    for (int place = 0; place < TableLayout::seatCount; ++place)
        EXPECT_EQ(centre(seats[place]), stagePoint(layout.seat(place).anchor)) << place;
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(PresentationScreens, CoinsDoNotTakeTouches)
{
    ASSERT_NE(window, nullptr);
    QList<bool> answers;
    ui.ShowDialogueWindow(
        "Watch Dummy Ad!", "You are about to watch an ad to get 1M chips",
        [&](bool ok) { answers.append(ok); }, true, "Reward", "Close", "Watch");
    ui.ShowCoinAnimation({ 130, -130 }, 1000000000); // right over the confirm button
    // After 18 frames the coins are still around the button, so the click has to pass through
    // them.
    step(0.3);
    Node *layer = ui.coinFlight().CoinParent();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->siblingIndex(), ui.dialogueObject()->siblingIndex()) << "the coins are drawn on top";
    click(centreOf("confirmButton"));
    EXPECT_EQ(answers, QList<bool> { true });
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(PresentationScreens, NoInternetNoticeCoversTheStage)
{
    ASSERT_NE(window, nullptr);
    ui.ShowNoInternetUI(true);
    qml.settle();
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("presentation_no_internet"))));
    click({ 60, 660 });
    // The fake device counts quit requests, so the exit button can be pressed without ending the
    // test run.
    EXPECT_EQ(device.quitCalls, 0);
    click(centreOf("exitButton"));
    EXPECT_EQ(device.quitCalls, 1);
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
