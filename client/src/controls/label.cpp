#include "controls/label.h"

Label::Label(QObject *owner)
    : Node(owner)
{ }

void Label::setText(const QString &text)
{
    setText(text, QString());
}

void Label::setText(const QString &text, const QString &exact)
{
    // Compared as text, so a null and an empty text are the same caption.
    if (exact != exact_) {
        exact_ = exact;
        Q_EMIT exactTextChanged();
    }
    if (text == text_)
        return;
    text_ = text;
    Q_EMIT textChanged();
}

void Label::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    Q_EMIT colorChanged();
}
