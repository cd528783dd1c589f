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
class Slider : public Node
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool wholeNumbers READ wholeNumbers WRITE setWholeNumbers NOTIFY wholeNumbersChanged)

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

private:
    [[nodiscard]] double fitted(double value) const;
    void apply(double value);

    HandlerList<double> handlers_;
    double minimum_ = 0;
    double maximum_ = 1;
    double value_ = 0;
    bool wholeNumbers_ = false;
};
