/*
 * Holds a caption and its colour as notifying properties of a tree node, for QML to bind to; the
 * setters signal only when the new value differs from the stored one.
 */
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

public:
    explicit Label(QObject *owner = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString &text);
    /// White unless set: the layout's own colour shows through.
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor &color);

    [[nodiscard]] View view() const override { return LabelView; }

Q_SIGNALS:
    void textChanged();
    void colorChanged();

private:
    QString text_;
    // A default-constructed QColor is invalid, so white has to be given here.
    QColor color_ { Qt::white };
};
