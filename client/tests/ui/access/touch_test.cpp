#include "screens.h"

#include <QFileInfo>
#include <QPointingDevice>
#include <QTest>
#include <cmath>
#include <functional>

namespace {

QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

/// A finger down and up at @p at, in the window's device-independent pixels.
void touch(QQuickWindow *window, QPointF at)
{
    QTest::touchEvent(window, touchScreen()).press(0, at.toPoint(), window);
    QTest::touchEvent(window, touchScreen()).release(0, at.toPoint(), window);
}

/// Where a view takes presses: its first mouse area (which may reach beyond the view).
QRectF pressArea(QQuickItem *view)
{
    for (QQuickItem *child : view->childItems())
        if (child->inherits("QQuickMouseArea") && child->isEnabled())
            return child->mapRectToScene(child->boundingRect());
    return view->mapRectToScene(view->boundingRect());
}

QQuickItem *fieldOf(QQuickItem *view)
{
    for (QQuickItem *child : view->childItems())
        if (child->inherits("QQuickTextInput"))
            return child;
    return nullptr;
}

/// Every press area the window shows: a change means a panel, a dialog or an overlay came
/// or went.
QList<QQuickItem *> pressAreas(QQuickWindow *window)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || !item->isEnabled())
            return;
        if (item->inherits("QQuickMouseArea") || item->inherits("QQuickTextInput"))
            found.append(item);
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return found;
}

/// The press areas under @p at, the last drawn last: what a press there may have reached.
std::string pressAreasAt(QQuickWindow *window, QPointF at)
{
    QStringList found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || !item->isEnabled())
            return;
        if (item->inherits("QQuickMouseArea") && item->mapRectToScene(item->boundingRect()).contains(at)) {
            QStringList path;
            for (QQuickItem *owner = item->parentItem(); owner && path.size() < 3;
                 owner = owner->parentItem())
                if (!owner->objectName().isEmpty() || owner->parentItem() == window->contentItem())
                    path.prepend(owner->objectName().isEmpty()
                            ? QString::fromLatin1(owner->metaObject()->className())
                            : owner->objectName());
            found.append(path.join(u'/'));
        }
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return found.join(QStringLiteral(" < ")).toStdString();
}

/// The part of the window the stage is drawn in.
QRectF stageRect(QQuickWindow *window)
{
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    QQuickItem *stage = children.isEmpty() ? window->contentItem() : children.first();
    return stage->mapRectToScene(stage->boundingRect());
}

class Touch : public ::testing::TestWithParam<Screen>
{
};

// Each control of the screen, pressed by a finger at the desktop's and the phone's size, does what it is for:
// a button's press reaches its C++ handlers, a switch flips, a field takes the focus (and with it the touch
// keyboard), a slider moves to the place pressed. Each press target is a fingertip wide and lies inside the
// stage.
TEST_P(Touch, EveryControlDoesItsJobWhenTouched)
{
    const Screen screen = GetParam();
    const QList<WindowSize> sizes = sizesOfThisProcess(true);
    ASSERT_FALSE(sizes.isEmpty()) << "no size of the table has this run's pixel ratio";
    for (const WindowSize &size : sizes) {
        SCOPED_TRACE(size.name);
        QStringList labels;
        {
            Client first;
            first.reach(screen, size);
            const QList<DrawnControl> controls = drawnControls(first.scope(screen));
            for (const DrawnControl &drawn : controls)
                labels.append(drawn.label);
        }
        ASSERT_GE(labels.size(), 2) << "the screen shows its controls";

        // A press that leaves the screen or changes what the window shows (a panel, a dialog)
        // spends the client; the next press starts on a fresh one.
        std::unique_ptr<Client> client;
        QList<QQuickItem *> shownBefore;
        const auto shown = [](Client &c) { return pressAreas(c.window); };
        for (int i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(labels[i].toStdString());
            if (client && shown(*client) != shownBefore)
                client.reset();
            bool fresh = false;
            if (!client) {
                client = std::make_unique<Client>();
                client->reach(screen, size);
                shownBefore = shown(*client);
                fresh = true;
            }
            // A press can start a slide (the sheet's own close button) that has not yet taken
            // its press areas away when the next control is pressed: a control that a used
            // client no longer draws in the stage is tried again on a fresh one.
            if (!fresh) {
                const QList<DrawnControl> now = drawnControls(client->scope(screen));
                const bool inStage = i < now.size() && now[i].label == labels[i]
                    && stageRect(client->window)
                           .adjusted(-1, -1, 1, 1)
                           .contains(now[i].view->mapRectToScene(now[i].view->boundingRect()));
                if (!inStage) {
                    client.reset();
                    client = std::make_unique<Client>();
                    client->reach(screen, size);
                    shownBefore = shown(*client);
                }
            }
            const QList<DrawnControl> controls = drawnControls(client->scope(screen));
            ASSERT_EQ(controls.size(), labels.size());
            const DrawnControl &drawn = controls[i];
            ASSERT_EQ(drawn.label, labels[i]);

            const double fingertip = themeValue(client->harness->engine(), "minimumTouchTarget").toDouble();
            ASSERT_GT(fingertip, 0);
            const QRectF area = pressArea(drawn.view);
            EXPECT_GE(area.width(), fingertip - 0.5) << "wide enough for a fingertip";
            EXPECT_GE(area.height(), fingertip - 0.5) << "high enough for a fingertip";
            const QRectF drawnRect = drawn.view->mapRectToScene(drawn.view->boundingRect());
            EXPECT_TRUE(stageRect(client->window).adjusted(-1, -1, 1, 1).contains(drawnRect))
                << "drawn inside the stage";

            QPointF at = drawnRect.center();
            int presses = 0;
            auto *button = qobject_cast<Button *>(drawn.control);
            if (drawn.kind == QStringLiteral("RowView"))
                button = drawn.view->property("action").value<Button *>();
            if (button)
                button->onPress([&presses] { ++presses; });
            auto *toggle = qobject_cast<Toggle *>(drawn.control);
            const bool wasOn = toggle && toggle->isOn();
            auto *slider = qobject_cast<Slider *>(drawn.control);
            double expected = 0;
            if (slider) {
                // Three quarters along the track from the minimum's end (the left, or the
                // bottom of a standing slider), which the handle's half width shortens at
                // each end.
                const bool vertical = drawn.view->property("vertical").toBool();
                const double length = vertical ? drawn.view->height() : drawn.view->width();
                const double thickness = vertical ? drawn.view->width() : drawn.view->height();
                const double along = 0.75 * length;
                at = drawn.view->mapToScene(
                    vertical ? QPointF(thickness / 2, length - along) : QPointF(along, thickness / 2));
                expected = (along - thickness / 2) / (length - thickness);
            }

            touch(client->window, at);
            client->loop.step(0.125);
            client->settle(); // a sheet the press closed is gone before the next press

            if (drawn.kind == QStringLiteral("ButtonView") || drawn.kind == QStringLiteral("RowView")) {
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(presses, 1) << "the touch reached the control's handlers; under it: "
                                      << pressAreasAt(client->window, at);
            } else if (toggle) {
                EXPECT_NE(toggle->isOn(), wasOn) << "the touch flipped the switch";
            } else if (drawn.kind == QStringLiteral("TextInputView")) {
                EXPECT_EQ(client->window->activeFocusItem(), fieldOf(drawn.view))
                    << "the field takes the typing";
            } else if (slider) {
                EXPECT_NEAR(slider->normalizedValue(), expected, 0.02) << "the handle went where pressed";
            } else {
                ADD_FAILURE() << "a control view of an unknown kind: " << drawn.kind.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Touch,
    ::testing::Values(Screen::Login, Screen::SignInWindow, Screen::CreateAccountWindow, Screen::Menu,
        Screen::Settings, Screen::Lobby, Screen::BuyIn, Screen::Table, Screen::RaisePanel),
    [](const ::testing::TestParamInfo<Screen> &info) { return std::string(screenName(info.param)); });

} // namespace
