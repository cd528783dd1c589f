/*
 * Keeps an on/off state: both setters ignore an unchanged value and store the new one before
 * announcing it, so listeners already read it.
 */
#include "controls/toggle.h"

#include <utility>

Toggle::Toggle(QObject *owner)
    : Node(owner)
{ }

void Toggle::setIsOn(bool on)
{
    if (on == isOn_)
        return;
    isOn_ = on;
    Q_EMIT isOnChanged();
    handlers_.run(this, on);
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    if (on == isOn_)
        return;
    isOn_ = on;
    Q_EMIT isOnChanged();
}

void Toggle::onChanged(std::function<void(bool)> handler)
{
    handlers_.add(std::move(handler));
}

void Toggle::clearChanged()
{
    handlers_.clear();
}
