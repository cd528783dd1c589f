/*
 * Keeps the field's text within its length limit and passes it to the submit handlers. Typed text,
 * text set from C++ and a changed limit all go through setText(), which cuts first and signals
 * only a real change.
 */
#include "controls/text_input.h"

#include <utility>

TextInput::TextInput(QObject *owner)
    : Node(owner)
{ }

QString TextInput::limited(const QString &text) const
{
    return maxLength_ > 0 && text.size() > maxLength_ ? text.left(maxLength_) : text;
}

void TextInput::setText(const QString &text)
{
    const QString value = limited(text);
    if (value == text_)
        return;
    text_ = value;
    Q_EMIT textChanged();
}

void TextInput::setPlaceholder(const QString &placeholder)
{
    if (placeholder == placeholder_)
        return;
    placeholder_ = placeholder;
    Q_EMIT placeholderChanged();
}

void TextInput::setPassword(bool password)
{
    if (password == password_)
        return;
    password_ = password;
    Q_EMIT passwordChanged();
}

void TextInput::setMaxLength(int maxLength)
{
    if (maxLength == maxLength_)
        return;
    maxLength_ = maxLength;
    Q_EMIT maxLengthChanged();
    // The stored text goes through the new limit: with "abcde", a limit of 3 leaves "abc" and
    // signals textChanged after maxLengthChanged; a higher limit leaves it alone.
    setText(text_);
}

void TextInput::onSubmit(std::function<void(const QString &)> handler)
{
    handlers_.add(std::move(handler));
}

void TextInput::clearSubmit()
{
    handlers_.clear();
}

void TextInput::submit()
{
    // Every handler receives the submitted text, even when one of them clears the field.
    const QString submitted = text_;
    handlers_.run(this, submitted);
}
