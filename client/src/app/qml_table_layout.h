#pragma once

// The table layout for QML: the same data file the table's C++ reads (table/table_layout.h),
// as the module's singleton "TableLayout" with one object per seat.

#include "table/table_layout.h"
#include "table/table_manager.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>

/// @brief One seat's anchors, in world units.
class TableSeat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("read from the table layout")
    Q_PROPERTY(QPointF anchor READ anchor CONSTANT)
    Q_PROPERTY(QPointF cardParent READ cardParent CONSTANT)
    Q_PROPERTY(QPointF firstCard READ firstCard CONSTANT)
    Q_PROPERTY(QPointF secondCard READ secondCard CONSTANT)
    Q_PROPERTY(QPointF bet READ bet CONSTANT)
    Q_PROPERTY(QPointF chipText READ chipText CONSTANT)
    Q_PROPERTY(QPointF dealer READ dealer CONSTANT)
    Q_PROPERTY(QPointF winLabelTarget READ winLabelTarget CONSTANT)

public:
    TableSeat(const SeatAnchors &seat, QObject *parent)
        : QObject(parent)
        , seat_(seat)
    { }

    [[nodiscard]] QPointF anchor() const { return seat_.anchor; }
    [[nodiscard]] QPointF cardParent() const { return seat_.cardParent; }
    [[nodiscard]] QPointF firstCard() const { return seat_.cards[0]; }
    [[nodiscard]] QPointF secondCard() const { return seat_.cards[1]; }
    [[nodiscard]] QPointF bet() const { return seat_.bet; }
    [[nodiscard]] QPointF chipText() const { return seat_.chipText; }
    [[nodiscard]] QPointF dealer() const { return seat_.dealer; }
    [[nodiscard]] QPointF winLabelTarget() const { return seat_.winLabelTarget(); }

private:
    SeatAnchors seat_;
};

/// @brief The table layout as the QML singleton "TableLayout".
class QmlTableLayout : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TableLayout)
    QML_SINGLETON
    Q_PROPERTY(int seatCount READ seatCount CONSTANT)
    Q_PROPERTY(int boardCardCount READ boardCardCount CONSTANT)
    Q_PROPERTY(QPointF potBoard READ potBoard CONSTANT)
    Q_PROPERTY(QPointF potTxtBoard READ potTxtBoard CONSTANT)
    Q_PROPERTY(QPointF centerCardPos READ centerCardPos CONSTANT)
    Q_PROPERTY(QPointF winHand READ winHand CONSTANT)
    Q_PROPERTY(QPointF feltCenter READ feltCenter CONSTANT)
    Q_PROPERTY(QSizeF feltSize READ feltSize CONSTANT)
    Q_PROPERTY(QSizeF boardCardSize READ boardCardSize CONSTANT)
    Q_PROPERTY(QSizeF holeCardSize READ holeCardSize CONSTANT)
    Q_PROPERTY(double cardScale READ cardScale CONSTANT)

public:
    explicit QmlTableLayout(QObject *parent = nullptr)
        : QObject(parent)
        , layout_(TableLayout::standard())
    {
        for (int place = 0; place < TableLayout::seatCount; ++place)
            seats_.append(new TableSeat(layout_.seat(place), this));
    }

    [[nodiscard]] static int seatCount() { return TableLayout::seatCount; }
    [[nodiscard]] static int boardCardCount() { return TableLayout::boardCardCount; }
    /// The seat at @p place (0: the local player); null out of range.
    Q_INVOKABLE [[nodiscard]] TableSeat *seat(int place) const { return seats_.value(place); }
    /// The centre of board card @p index; the origin out of range.
    Q_INVOKABLE [[nodiscard]] QPointF boardCard(int index) const
    {
        return index >= 0 && index < TableLayout::boardCardCount ? layout_.boardCard(index) : QPointF();
    }
    [[nodiscard]] QPointF potBoard() const { return layout_.potBoard(); }
    [[nodiscard]] QPointF potTxtBoard() const { return layout_.potTxtBoard(); }
    [[nodiscard]] QPointF centerCardPos() const { return layout_.centerCardPos(); }
    [[nodiscard]] QPointF winHand() const { return layout_.winHand(); }
    [[nodiscard]] QPointF feltCenter() const { return layout_.feltCenter(); }
    [[nodiscard]] QSizeF feltSize() const { return layout_.feltSize(); }
    [[nodiscard]] QSizeF boardCardSize() const { return layout_.boardCardSize(); }
    [[nodiscard]] QSizeF holeCardSize() const { return layout_.holeCardSize(); }
    /// The scale the table gives every card: a card is drawn at boardCardSize / cardScale.
    [[nodiscard]] static double cardScale() { return TableManager::cardscale; }

private:
    const TableLayout &layout_;
    QList<TableSeat *> seats_;
};
