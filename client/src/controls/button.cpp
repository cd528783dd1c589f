/*
 * Runs the attached handlers on a press and keeps the accessible name in step with the caption
 * label, falling back to the node's own name when the caption is missing or empty.
 */
#include "controls/button.h"

#include <utility>

Button::Button(QObject *owner)
    : Node(owner)
{ }

void Button::setInteractable(bool interactable)
{
    if (interactable == interactable_)
        return;
    interactable_ = interactable;
    Q_EMIT interactableChanged();
}

void Button::setLabel(Label *label)
{
    if (label == label_)
        return;
    // A replaced label must no longer announce name changes here.
    if (label_)
        disconnect(label_, nullptr, this, nullptr);
    label_ = label;
    if (label) {
        // Qt clears the QPointer before emitting destroyed, so listeners that read the label or
        // the name again already get null and the fallback.
        connect(label, &QObject::destroyed, this, &Button::labelChanged);
        connect(label, &QObject::destroyed, this, &Node::accessibleNameChanged);
        connect(label, &Label::textChanged, this, &Node::accessibleNameChanged);
    }
    Q_EMIT labelChanged();
    Q_EMIT accessibleNameChanged();
}

QString Button::accessibleName() const
{
    if (label_ && !label_->text().isEmpty())
        return label_->text();
    return Node::accessibleName();
}

void Button::onPress(std::function<void()> handler)
{
    handlers_.add(std::move(handler));
}

void Button::clearPress()
{
    handlers_.clear();
}

void Button::press()
{
    if (interactable_)
        handlers_.run(this);
}

Button *captioned(Button *button, const QString &text)
{
    auto *label = button->make<Label>(u"Text");
    label->setText(text);
    button->setLabel(label);
    return button;
}
