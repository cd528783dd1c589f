/*
 * Checks through Qt's meta-object system that controls notify when a property really changes and
 * stay quiet otherwise, which is what keeps bindings from doing needless work or looping. A table
 * drives the first test: each row builds a new control, writes one property twice by name and
 * counts its notify signal. The second test covers a derived property, the world position, which
 * can change without a write to the node itself.
 */
#include "controls/button.h"
#include "controls/label.h"
#include "controls/picture.h"
#include "controls/slider.h"
#include "controls/text_input.h"
#include "controls/toggle.h"

#include <QColor>
#include <QMetaProperty>
#include <QPointF>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct NotifyCase
{
    const char *control;
    // Builds a new control for the row, owned by the caller, so each row starts from default
    // values.
    std::function<Node *()> make;
    const char *property;
    QVariant value;
    // Counts from the default: opacity 2.0 is clamped to the 1.0 it already has, giving 0, while
    // fillAmount -0.5 is clamped from 1 to 0, giving 1.
    int signals; ///< notifications expected from writing the value (twice in a row)
};

// Wraps construction in a function, so that filling the table at program start creates no
// controls; they are made when the test runs. T has to derive from Node.
template<class T> std::function<Node *()> factory()
{
    return [] { return new T; };
}

// Every writable property of every control: writing the value it already has, or one that
// the control clamps back to what it has, signals nothing; a new value signals once, and
// writing it again signals nothing more.
const NotifyCase notifyCases[] = {
    { "Node", factory<Node>(), "shown", true, 0 },
    { "Node", factory<Node>(), "shown", false, 1 },
    { "Node", factory<Node>(), "localPosition", QPointF(0, 0), 0 },
    { "Node", factory<Node>(), "localPosition", QPointF(0, 1e-13), 1 },
    { "Node", factory<Node>(), "position", QPointF(3, 4), 1 },
    { "Node", factory<Node>(), "scale", QPointF(1, 1), 0 },
    { "Node", factory<Node>(), "scale", QPointF(0, 0.6), 1 },
    { "Node", factory<Node>(), "rotation", 0.0, 0 },
    { "Node", factory<Node>(), "rotation", 30.0, 1 },
    { "Node", factory<Node>(), "opacity", 1.0, 0 },
    { "Node", factory<Node>(), "opacity", 2.0, 0 },
    { "Node", factory<Node>(), "opacity", 0.25, 1 },
    { "Label", factory<Label>(), "text", QString(), 0 },
    { "Label", factory<Label>(), "text", QString(""), 0 },
    { "Label", factory<Label>(), "text", QString("2M"), 1 },
    { "Label", factory<Label>(), "color", QColor(Qt::white), 0 },
    { "Label", factory<Label>(), "color", QColor(128, 128, 128), 1 },
    { "Picture", factory<Picture>(), "source", QString("avatars/3"), 1 },
    { "Picture", factory<Picture>(), "tint", QColor(Qt::white), 0 },
    { "Picture", factory<Picture>(), "tint", QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f), 1 },
    { "Picture", factory<Picture>(), "fillAmount", 1.0, 0 },
    { "Picture", factory<Picture>(), "fillAmount", 1.5, 0 },
    { "Picture", factory<Picture>(), "fillAmount", -0.5, 1 },
    { "Picture", factory<Picture>(), "preserveAspect", true, 1 },
    { "Button", factory<Button>(), "interactable", true, 0 },
    { "Button", factory<Button>(), "interactable", false, 1 },
    { "TextInput", factory<TextInput>(), "text", QString("abc"), 1 },
    { "TextInput", factory<TextInput>(), "placeholder", QString("E-mail"), 1 },
    { "TextInput", factory<TextInput>(), "password", true, 1 },
    { "TextInput", factory<TextInput>(), "maxLength", 0, 0 },
    { "TextInput", factory<TextInput>(), "maxLength", 12, 1 },
    { "Slider", factory<Slider>(), "minimum", 0.0, 0 },
    { "Slider", factory<Slider>(), "maximum", 100.0, 1 },
    { "Slider", factory<Slider>(), "value", 0.0, 0 },
    { "Slider", factory<Slider>(), "value", -3.0, 0 },
    { "Slider", factory<Slider>(), "value", 0.5, 1 },
    { "Slider", factory<Slider>(), "wholeNumbers", true, 1 },
    { "Toggle", factory<Toggle>(), "isOn", false, 0 },
    { "Toggle", factory<Toggle>(), "isOn", true, 1 },
};

TEST(ControlProperties, SignalOnlyWhenTheValueChanges)
{
    for (const NotifyCase &c : notifyCases) {
        SCOPED_TRACE(testing::Message()
            << c.control << "." << c.property << " = " << c.value.toString().toStdString());
        std::unique_ptr<Node> control(c.make());
        const QMetaObject *meta = control->metaObject();
        // A misspelt name gives index -1 and an invalid property, which the assertion below
        // reports before its signal is used.
        const QMetaProperty property = meta->property(meta->indexOfProperty(c.property));
        ASSERT_TRUE(property.isValid());
        ASSERT_TRUE(property.hasNotifySignal());
        QSignalSpy spy(control.get(), property.notifySignal());

        ASSERT_TRUE(property.write(control.get(), c.value));
        // The second write finds the stored value equal, so it must add nothing. The position
        // 1e-13 away from zero still has to signal once, though QPointF's own == treats it as
        // equal to zero; the control needs a stricter comparison.
        ASSERT_TRUE(property.write(control.get(), c.value));
        EXPECT_EQ(spy.count(), c.signals);
    }
}

TEST(ControlProperties, MovingAParentSignalsTheWorldPositionOfItsSubtreeOnly)
{
    Node root;
    auto *panel = root.make<Node>("panel");
    auto *badge = panel->make<Label>("badge");
    QSignalSpy rootMoved(&root, &Node::positionChanged);
    QSignalSpy badgeWorld(badge, &Node::positionChanged);
    QSignalSpy badgeLocal(badge, &Node::localPositionChanged);

    // The badge's world position moves along with the panel, but its local one does not; the root
    // lies above the change and stays silent.
    panel->setLocalPosition({ 5, 0 });
    EXPECT_EQ(badgeWorld.count(), 1);
    EXPECT_EQ(badgeLocal.count(), 0);
    EXPECT_EQ(rootMoved.count(), 0);

    // A scale about the parent's own origin leaves a child sitting on that origin in place.
    panel->setScale({ 2, 2 });
    EXPECT_EQ(badgeWorld.count(), 1);
    // The badge leaves the panel's origin, so its world position goes from (5, 0) to (7, 0), with
    // the panel's scale of 2 applied.
    badge->setLocalPosition({ 1, 0 });
    // Off the origin, turning the parent does move it: (7, 0) becomes (5, 2), the third world
    // signal.
    panel->setRotation(90);
    EXPECT_EQ(badgeWorld.count(), 3);
    // Only the direct write to the badge counts as a local change; the panel's moves never do.
    EXPECT_EQ(badgeLocal.count(), 1);
    EXPECT_EQ(rootMoved.count(), 0);
}

} // namespace
