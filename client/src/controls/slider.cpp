#include "controls/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

Slider::Slider(QObject *owner)
    : Node(owner)
{ }

double Slider::fitted(double value) const
{
    // Checked in this order so that a minimum above the maximum (possible between setting
    // the two) wins: the value is never below the minimum.
    if (value < minimum_)
        value = minimum_;
    else if (value > maximum_)
        value = maximum_;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return wholeNumbers_ ? std::nearbyint(value) : value;
}

void Slider::apply(double value)
{
    value = fitted(value);
    if (value == value_)
        return;
    value_ = value;
    refreshNormalized();
    Q_EMIT valueChanged();
    handlers_.run(this, value);
}

void Slider::refreshNormalized()
{
    const double range = maximum_ - minimum_;
    const double place = range > 0 ? std::clamp((value_ - minimum_) / range, 0.0, 1.0) : 0.0;
    if (place == normalized_)
        return;
    normalized_ = place;
    Q_EMIT normalizedValueChanged();
}

void Slider::setNormalizedValue(double place)
{
    apply(minimum_ + std::clamp(place, 0.0, 1.0) * (maximum_ - minimum_));
}

void Slider::stepBy(int steps)
{
    const double step = wholeNumbers_ ? 1.0 : (maximum_ - minimum_) / 20;
    apply(value_ + steps * step);
}

void Slider::setMinimum(double minimum)
{
    if (minimum == minimum_)
        return;
    minimum_ = minimum;
    Q_EMIT minimumChanged();
    apply(value_);
    // A new range moves the value's place even when the value stays.
    refreshNormalized();
}

void Slider::setMaximum(double maximum)
{
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    Q_EMIT maximumChanged();
    apply(value_);
    // A new range moves the value's place even when the value stays.
    refreshNormalized();
}

void Slider::setValue(double value)
{
    apply(value);
}

void Slider::setWholeNumbers(bool wholeNumbers)
{
    if (wholeNumbers == wholeNumbers_)
        return;
    wholeNumbers_ = wholeNumbers;
    Q_EMIT wholeNumbersChanged();
    apply(value_);
}

void Slider::onChanged(std::function<void(double)> handler)
{
    handlers_.add(std::move(handler));
}

void Slider::clearChanged()
{
    handlers_.clear();
}
