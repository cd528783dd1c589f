#pragma once

#include "controls/handler_list.h"
#include "controls/node.h"

#include <functional>

/// @brief A value between a minimum and a maximum: a slider the player drags, or a
/// progress bar the layout draws without a handle.
///
/// Every change of the value runs the change handlers with the new value, whoever makes
/// it: the player dragging (QML writes `value`), C++ calling setValue(), or a new range or
/// wholeNumbers forcing the value into place. Setting the value it already has runs nothing.
///
/// The value is kept in range: below the minimum it becomes the minimum, else above the
/// maximum the maximum. With wholeNumbers it is rounded to the nearest integer, halves to
/// the even neighbour.
///
/// `normalizedValue` is the value's place in the range, 0 at the minimum and 1 at the
/// maximum, always within 0 to 1 (0 for an empty or inverted range): what a bar's fill
/// or a handle's place binds to. Writing it sets the value at that place.
class Slider : public Node
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool wholeNumbers READ wholeNumbers WRITE setWholeNumbers NOTIFY wholeNumbersChanged)
    Q_PROPERTY(
        double normalizedValue READ normalizedValue WRITE setNormalizedValue NOTIFY normalizedValueChanged)

public:
    explicit Slider(QObject *owner = nullptr);

    [[nodiscard]] double minimum() const { return minimum_; }
    void setMinimum(double minimum);
    [[nodiscard]] double maximum() const { return maximum_; }
    void setMaximum(double maximum);
    [[nodiscard]] double value() const { return value_; }
    void setValue(double value);
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool wholeNumbers);
    [[nodiscard]] double normalizedValue() const { return normalized_; }
    /// Sets the value at @p place of the range (clamped to 0 to 1).
    void setNormalizedValue(double place);
    /// Moves the value @p steps steps up (negative: down): one whole number with
    /// wholeNumbers, else a twentieth of the range. The keyboard's arrows do this.
    Q_INVOKABLE void stepBy(int steps);

    [[nodiscard]] View view() const override { return SliderView; }

    /// Adds @p handler, which receives the new value, after the ones already attached.
    void onChanged(std::function<void(double)> handler);
    /// Removes every change handler.
    void clearChanged();
    [[nodiscard]] int changeHandlerCount() const { return handlers_.count(); }

Q_SIGNALS:
    void minimumChanged();
    void maximumChanged();
    void valueChanged();
    void wholeNumbersChanged();
    void normalizedValueChanged();

private:
    [[nodiscard]] double fitted(double value) const;
    void apply(double value);
    void refreshNormalized();

    HandlerList<double> handlers_;
    double minimum_ = 0;
    double maximum_ = 1;
    double value_ = 0;
    double normalized_ = 0;
    bool wholeNumbers_ = false;
};
