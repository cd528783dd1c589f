#pragma once

#include "controls/handler_list.h"
#include "controls/label.h"
#include "controls/node.h"

#include <QPointer>
#include <functional>

/// @brief Something the player presses; what a press does is replaceable at any time.
///
/// QML forwards the press (`onClicked: panel.AcceptBtn.press()`); C++ attaches the handlers.
/// A button that is not interactable ignores presses. Its caption, when it has one, is a
/// Label child given with setLabel().
class Button : public Node
{
    Q_OBJECT
    Q_PROPERTY(bool interactable READ interactable WRITE setInteractable NOTIFY interactableChanged)
    Q_PROPERTY(Label *label READ label NOTIFY labelChanged)

public:
    explicit Button(QObject *owner = nullptr);

    [[nodiscard]] bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);

    [[nodiscard]] Label *label() const { return label_; }
    void setLabel(Label *label);

    [[nodiscard]] View view() const override { return ButtonView; }
    /// The caption when it has text, else the readable form of the button's name.
    [[nodiscard]] QString accessibleName() const override;

    /// Adds @p handler after the ones already attached.
    void onPress(std::function<void()> handler);
    /// Removes every press handler.
    void clearPress();
    [[nodiscard]] int pressHandlerCount() const { return handlers_.count(); }

    /// The player pressed the button: runs the handlers in the order they were added.
    Q_INVOKABLE void press();

Q_SIGNALS:
    void interactableChanged();
    void labelChanged();

private:
    HandlerList<> handlers_;
    QPointer<Label> label_;
    bool interactable_ = true;
};

/// Gives @p button the caption @p text (a "Text" label child), which the layout draws and
/// assistive technology reads as the button's name; returns @p button.
Button *captioned(Button *button, const QString &text);
