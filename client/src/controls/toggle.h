#pragma once

#include "controls/handler_list.h"
#include "controls/node.h"

#include <functional>

/// @brief An on/off switch.
///
/// Every change of `isOn` runs the change handlers with the new state, whether the player
/// flipped it (QML writes `isOn`) or C++ called setIsOn(). setIsOnWithoutNotify() shows a
/// stored state without running them; QML is told either way.
class Toggle : public Node
{
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn WRITE setIsOn NOTIFY isOnChanged)

public:
    explicit Toggle(QObject *owner = nullptr);

    [[nodiscard]] bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    /// The player flipped the switch: the same as setIsOn(!isOn()).
    Q_INVOKABLE void flip() { setIsOn(!isOn_); }

    [[nodiscard]] View view() const override { return ToggleView; }

    /// Adds @p handler, which receives the new state, after the ones already attached.
    void onChanged(std::function<void(bool)> handler);
    /// Removes every change handler.
    void clearChanged();
    [[nodiscard]] int changeHandlerCount() const { return handlers_.count(); }

Q_SIGNALS:
    void isOnChanged();

private:
    HandlerList<bool> handlers_;
    bool isOn_ = false;
};
