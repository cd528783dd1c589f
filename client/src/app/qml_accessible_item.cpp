#include "qml_accessible_item.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace {

/// @brief Qt Quick's accessible item whose rectangle is the bounding box of the item as
/// drawn: through every scale and rotation of it and its ancestors.
class DrawnAccessibleItem : public QAccessibleQuickItem
{
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    [[nodiscard]] QRect rect() const override
    {
        // Qt's own answer covers the cases without a place (no window, hidden, transparent)
        // and the size it takes for an item that has none of its own.
        const QRect untransformed = QAccessibleQuickItem::rect();
        QQuickItem *view = item();
        if (untransformed.isEmpty() || !view->window())
            return untransformed;
        const QSizeF size = view->size().isEmpty() ? QSizeF(untransformed.size()) : view->size();
        const QRectF drawn = view->mapRectToScene(QRectF(QPointF(0, 0), size));
        const QPointF topLeft = view->window()->mapToGlobal(drawn.topLeft());
        return QRectF(topLeft, drawn.size()).toAlignedRect();
    }
};

// Asked before Qt Quick's own factory, which was installed when Qt Quick loaded: the last
// installed is asked first. Only plain items are taken, as Qt Quick's factory takes them
// (its windows and the templates' pages keep their own interfaces).
QAccessibleInterface *drawnItemFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QQuickItem"))
        return nullptr;
    auto *view = qobject_cast<QQuickItem *>(object);
    if (!view || !QQuickItemPrivate::get(view)->isAccessible)
        return nullptr;
    return new DrawnAccessibleItem(view);
}

} // namespace

void installDrawnAccessibleItems()
{
    QAccessible::installFactory(drawnItemFactory);
}
