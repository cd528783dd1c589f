#pragma once

#include "controls/node.h"

#include <QColor>
#include <QString>

/// @brief A line of text.
class Label : public Node
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString exactText READ exactText NOTIFY exactTextChanged)

public:
    explicit Label(QObject *owner = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    /// Sets a text that stands for itself: any exact text goes.
    void setText(const QString &text);
    /// Sets a shortened text (a compact chip amount, "1.27M") and the exact form it stands
    /// for ("$1,274,999"), which the layout gives on request and to assistive technology.
    void setText(const QString &text, const QString &exact);
    /// The exact form of a shortened text; empty when the text is exact.
    [[nodiscard]] QString exactText() const { return exact_; }
    /// White unless set: the layout's own colour shows through.
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor &color);

    [[nodiscard]] View view() const override { return LabelView; }

Q_SIGNALS:
    void textChanged();
    void colorChanged();
    void exactTextChanged();

private:
    QString text_;
    QString exact_;
    // A default-constructed QColor is invalid, so white has to be given here.
    QColor color_ { Qt::white };
};
