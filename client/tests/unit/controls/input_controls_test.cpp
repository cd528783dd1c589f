/*
 * Exercises the handler lists and value rules of the button, slider, toggle and text input.
 * Handlers are added one by one, run in the order added and are detached together by the matching
 * clear call. The tests also cover handlers that change or destroy their own control while it is
 * calling them. For values, they fix which writes reach the handlers, which emit only the property
 * signal and which do nothing.
 */
#include "controls/button.h"
#include "controls/slider.h"
#include "controls/text_input.h"
#include "controls/toggle.h"

#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

TEST(ButtonPress, HandlersRunInOrderAndAreReplacedByClearPress)
{
    Button button;
    QStringList calls;
    button.onPress([&] { calls << "first"; });
    button.onPress([&] { calls << "second"; });
    button.press();
    EXPECT_EQ(calls, (QStringList { "first", "second" }));

    button.clearPress();
    button.onPress([&] { calls << "replacement"; });
    button.press();
    EXPECT_EQ(calls, (QStringList { "first", "second", "replacement" }));

    // A button that is not interactable ignores press() even when called from code, so the count
    // stays at three.
    button.setInteractable(false);
    button.press();
    EXPECT_EQ(calls.size(), 3);
}

// A running press works through the handlers that were registered when it began. Clearing or
// adding during the press alters the list for the next one, which is why "old" still runs once
// after it was cleared.
TEST(ButtonPress, AHandlerThatRewiresTheButtonTakesEffectFromTheNextPress)
{
    Button button;
    QStringList calls;
    button.onPress([&] {
        calls << "rewire";
        // This removes the very handler that is executing, so its captures have to stay alive
        // until it returns.
        button.clearPress();
        // More handlers than there were, so that the list has to grow under the running press.
        for (const char *name : { "new 1", "new 2", "new 3" })
            button.onPress([&calls, name] { calls << name; });
    });
    button.onPress([&] { calls << "old"; });

    button.press();
    EXPECT_EQ(calls, (QStringList { "rewire", "old" }));
    button.press();
    EXPECT_EQ(calls, (QStringList { "rewire", "old", "new 1", "new 2", "new 3" }));
}

// After each handler the press must find out whether the button still exists before it touches the
// handler list again; otherwise it would read freed memory.
TEST(ButtonPress, AHandlerThatDeletesTheButtonEndsThePress)
{
    auto *button = new Button;
    int later = 0;
    button->onPress([button] { delete button; });
    button->onPress([&] { ++later; });

    button->press();
    EXPECT_EQ(later, 0);
}

TEST(ButtonPress, TheCaptionLabelIsForgottenWhenItIsDestroyed)
{
    Button button;
    QSignalSpy spy(&button, &Button::labelChanged);
    auto *caption = button.make<Label>("Text");
    button.setLabel(caption);
    EXPECT_EQ(button.label(), caption);

    // Destroying the label resets the pointer and signals again, so the spy sees two changes: set
    // and lost.
    delete caption;
    EXPECT_EQ(button.label(), nullptr);
    EXPECT_EQ(spy.count(), 2);
}

enum class SliderOp { Minimum, Maximum, Value, WholeNumbers };

struct SliderStep
{
    const char *what;
    SliderOp op;
    // For WholeNumbers this is a switch: 0 turns it off, anything else on.
    double argument;
    double value; ///< the slider's value afterwards
    bool handlerRuns;
};

// The steps share one slider, so each starts from the state the previous one left and their order
// matters. For example, after the minimum goes to 600000 over a maximum of 500000 the value is
// 600000, and raising the maximum to 4000000 then leaves it there.
TEST(SliderChange, HandlersRunOnEveryChangeOfTheValueAndOnlyThen)
{
    // Starts at 0 in [0, 1].
    const SliderStep steps[] = {
        { "a wider range leaves the value", SliderOp::Maximum, 1000000, 0, false },
        { "set from C++", SliderOp::Value, 200000, 200000, true },
        { "the same value again", SliderOp::Value, 200000, 200000, false },
        { "above the maximum", SliderOp::Value, 2000000, 1000000, true },
        { "at the maximum already", SliderOp::Value, 3000000, 1000000, false },
        { "a lower maximum pulls the value down", SliderOp::Maximum, 500000, 500000, true },
        { "a minimum above the maximum wins", SliderOp::Minimum, 600000, 600000, true },
        { "the maximum catches up", SliderOp::Maximum, 4000000, 600000, false },
        { "whole numbers on an integer", SliderOp::WholeNumbers, 1, 600000, false },
        { "rounds half to even, down", SliderOp::Value, 600000.5, 600000, false },
        { "rounds half to even, up", SliderOp::Value, 600001.5, 600002, true },
        { "rounds to the nearest", SliderOp::Value, 600002.4, 600002, false },
        { "fractions off", SliderOp::WholeNumbers, 0, 600002, false },
        { "a fraction", SliderOp::Value, 700000.25, 700000.25, true },
        { "whole numbers round the value", SliderOp::WholeNumbers, 1, 700000, true },
    };
    Slider slider;
    std::vector<double> received;
    slider.onChanged([&](double value) { received.push_back(value); });
    QSignalSpy valueSpy(&slider, &Slider::valueChanged);

    for (const SliderStep &step : steps) {
        SCOPED_TRACE(step.what);
        // Counts are taken before each step, so the checks below see the effect of that step
        // alone.
        const std::size_t before = received.size();
        const int signalsBefore = int(valueSpy.count());
        switch (step.op) {
        case SliderOp::Minimum:
            slider.setMinimum(step.argument);
            break;
        case SliderOp::Maximum:
            slider.setMaximum(step.argument);
            break;
        case SliderOp::Value:
            slider.setValue(step.argument);
            break;
        case SliderOp::WholeNumbers:
            slider.setWholeNumbers(step.argument != 0);
            break;
        }
        EXPECT_EQ(slider.value(), step.value);
        // Stops the test on a mismatch, since back() on an empty list is undefined.
        ASSERT_EQ(received.size(), before + (step.handlerRuns ? 1 : 0));
        EXPECT_EQ(valueSpy.count(), signalsBefore + (step.handlerRuns ? 1 : 0));
        if (step.handlerRuns) {
            EXPECT_EQ(received.back(), step.value);
        }
    }
}

TEST(SliderChange, TheDragFromQmlRunsTheHandlersAndClearChangedDetachesThem)
{
    Slider slider;
    slider.setMaximum(100);
    int oldCalls = 0;
    std::optional<double> newValue;
    slider.onChanged([&](double) { ++oldCalls; });

    // Writing by property name goes through Qt's meta-object system rather than a direct C++ call,
    // and has to reach the same handlers.
    slider.setProperty("value", 10.0);
    EXPECT_EQ(oldCalls, 1);

    slider.clearChanged();
    slider.onChanged([&](double value) { newValue = value; });
    slider.setProperty("value", 20.0);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newValue, 20.0);
}

TEST(ToggleChange, HandlersRunOnChangeButNotForASetWithoutNotify)
{
    Toggle toggle;
    std::vector<bool> received;
    toggle.onChanged([&](bool on) { received.push_back(on); });
    QSignalSpy isOnSpy(&toggle, &Toggle::isOnChanged);

    toggle.setIsOn(true);
    // The second write finds the toggle already on, so it adds no call.
    toggle.setIsOn(true);
    EXPECT_EQ(received, (std::vector<bool> { true }));

    // Without notify silences only the handlers; isOnChanged is still emitted so that bindings
    // stay correct, which makes two signals so far.
    toggle.setIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(isOnSpy.count(), 2);

    // Already off from the silent write, so this does nothing; the next line brings the second
    // handler call and the third signal.
    toggle.setIsOn(false);
    toggle.setProperty("isOn", true);
    EXPECT_EQ(received, (std::vector<bool> { true, true }));
    EXPECT_EQ(isOnSpy.count(), 3);
}

TEST(TextInputLimits, TheTextIsCutToTheMaximumLength)
{
    TextInput input;
    input.setMaxLength(5);
    input.setText("abcdefg");
    EXPECT_EQ(input.text(), "abcde");

    QSignalSpy spy(&input, &TextInput::textChanged);
    // A lower limit also cuts text that is already there, with one change signal.
    input.setMaxLength(3);
    EXPECT_EQ(input.text(), "abc");
    EXPECT_EQ(spy.count(), 1);

    // Zero means no limit, so all seven characters are kept.
    input.setMaxLength(0);
    input.setText("abcdefg");
    EXPECT_EQ(input.text(), "abcdefg");
}

TEST(TextInputSubmit, EveryHandlerReceivesTheSubmittedTextEvenWhenOneClearsTheField)
{
    TextInput input;
    QStringList received;
    // The first handler empties the field while the submit is still running. The second still gets
    // "hello", so the text passed on must not be a reference to the field's live contents.
    input.onSubmit([&](const QString &text) {
        received << text;
        input.setText({});
    });
    input.onSubmit([&](const QString &text) { received << text; });
    input.setText("hello");

    input.submit();
    EXPECT_EQ(received, (QStringList { "hello", "hello" }));
    EXPECT_TRUE(input.text().isEmpty());

    input.clearSubmit();
    input.submit();
    EXPECT_EQ(received.size(), 2);
}

} // namespace
