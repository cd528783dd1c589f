/*
 * Covers what assistive technology gets from the controls: a readable name for each control and a
 * slider position between 0 and 1. Names come from a caption or, failing that, from the object
 * name split into words. The slider position is derived from value, minimum and maximum, so a
 * change to one of them can move it.
 */
#include "controls/button.h"
#include "controls/slider.h"
#include "controls/toggle.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(ReadableName, ControlNamesReadAsWords)
{
    // Words break at underscores, hyphens, digits and capitals. In a run of capitals the last one
    // starts the next word if a small letter follows, so "OKButton" gives "OK" and "button". Short
    // forms such as Btn and Txt are written out.
    const struct
    {
        const char *name;
        const char *readable;
    } cases[] = {
        { "muteAllToggle", "Mute all toggle" },
        { "AcceptBtn", "Accept button" },
        { "chipsTxt", "Chips text" },
        { "OKButton", "OK button" },
        { "UICoin", "UI coin" },
        { "seat2Avatar", "Seat 2 avatar" },
        { "music_volume-slider", "Music volume slider" },
        { "CloseButton", "Close button" },
        { "x", "X" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Node::readableName(QString::fromLatin1(c.name)), QString::fromLatin1(c.readable)) << c.name;
}

TEST(AccessibleName, AButtonIsNamedByItsCaptionElseByItsName)
{
    Button button;
    button.setObjectName(QStringLiteral("confirmBtn"));
    QSignalSpy spy(&button, &Node::accessibleNameChanged);
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Confirm button"));

    auto *caption = button.make<Label>("Text");
    button.setLabel(caption);
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Confirm button")) << "an empty caption names nothing";
    caption->setText(QStringLiteral("Purchase"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Purchase"));
    // Only a lower bound is checked next, so attaching the caption may signal more than once; the
    // count is kept to detect the signal caused by the deletion.
    const qsizetype afterCaption = spy.count();
    EXPECT_GE(afterCaption, 2);

    delete caption;
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Confirm button"));
    EXPECT_GT(spy.count(), afterCaption) << "losing the caption renames the button";

    Toggle toggle;
    // The spy is attached before the name is set, so the rename itself is what it counts.
    QSignalSpy toggleSpy(&toggle, &Node::accessibleNameChanged);
    toggle.setObjectName(QStringLiteral("muteAllToggle"));
    EXPECT_EQ(toggle.accessibleName(), QStringLiteral("Mute all toggle"));
    EXPECT_EQ(toggleSpy.count(), 1);
}

TEST(SliderPlace, TheNormalizedValueIsTheValuesPlaceInTheRangeAlwaysWithinZeroAndOne)
{
    Slider slider;
    QSignalSpy spy(&slider, &Slider::normalizedValueChanged);
    slider.setMaximum(10);
    EXPECT_EQ(slider.normalizedValue(), 0);
    EXPECT_EQ(spy.count(), 0) << "the value stays at the bottom of the wider range";

    slider.setValue(2.5);
    EXPECT_DOUBLE_EQ(slider.normalizedValue(), 0.25);
    // The range is now 2 to 10, so 2.5 lies 0.5 into a width of 8, which is 0.0625.
    slider.setMinimum(2);
    EXPECT_DOUBLE_EQ(slider.normalizedValue(), 0.5 / 8) << "a new range moves the place";
    const qsizetype changes = spy.count();
    EXPECT_EQ(changes, 2);

    // An empty or inverted range has no usable width to divide by, so the place is defined as 0.
    slider.setMinimum(20); // above the maximum: the value is the minimum, the range is empty
    EXPECT_EQ(slider.value(), 20);
    EXPECT_EQ(slider.normalizedValue(), 0);
    slider.setMaximum(30);
    EXPECT_EQ(slider.normalizedValue(), 0);
    slider.setMaximum(5); // inverted again, the value stays at the minimum
    EXPECT_EQ(slider.normalizedValue(), 0);
    // The range becomes 0 to 5; the value 20 is clamped to 5, the top, so the place jumps from 0
    // to 1.
    slider.setMinimum(0);
    EXPECT_EQ(slider.normalizedValue(), 1) << "the value was pulled down to the maximum";
}

TEST(SliderPlace, WritingThePlaceOrSteppingSetsTheValueThroughItsRules)
{
    Slider slider;
    slider.setMaximum(7);
    slider.setWholeNumbers(true);
    std::vector<double> received;
    slider.onChanged([&](double value) { received.push_back(value); });

    // Half of the range 0 to 7 is 3.5, which then passes through the whole-number rounding.
    slider.setNormalizedValue(0.5);
    EXPECT_EQ(slider.value(), 4) << "3.5 rounds half to even";
    slider.setNormalizedValue(1.7);
    EXPECT_EQ(slider.value(), 7) << "a place past the end is the end";
    slider.stepBy(-2);
    EXPECT_EQ(slider.value(), 5) << "whole numbers step by one";
    slider.stepBy(10);
    EXPECT_EQ(slider.value(), 7);
    EXPECT_EQ(received, (std::vector<double> { 4, 7, 5, 7 }));

    slider.setWholeNumbers(false);
    // The value 7 is first clamped to 2; a twentieth of that range is 0.1, so one step down gives
    // 1.9.
    slider.setMaximum(2);
    slider.stepBy(-1);
    EXPECT_DOUBLE_EQ(slider.value(), 1.9) << "fractions step by a twentieth of the range";
}

} // namespace
