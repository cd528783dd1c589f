#pragma once

#include <QObject>
#include <QQmlEngine>

/// @brief The one transform from the layout's world units to the stage's pixels.
///
/// The stage is 1280×720 pixels; world units are its pixels with the origin in the middle
/// and y pointing up, so world (x, y) is stage pixel (640 + x, 360 − y). An item is placed
/// with its centre on its node's world position.
class World : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static double width() { return 1280; }
    [[nodiscard]] static double height() { return 720; }

    /// The stage x of the left edge of an item @p itemWidth wide centred on world x.
    Q_INVOKABLE [[nodiscard]] double stageX(double worldX, double itemWidth) const
    {
        return width() / 2 + worldX - itemWidth / 2;
    }
    /// The stage y of the top edge of an item @p itemHeight high centred on world y.
    Q_INVOKABLE [[nodiscard]] double stageY(double worldY, double itemHeight) const
    {
        return height() / 2 - worldY - itemHeight / 2;
    }
};
