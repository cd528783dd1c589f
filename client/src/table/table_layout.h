#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

/// @brief One place round the table, in world units.
struct SeatAnchors
{
    QPointF anchor; ///< the seat view's centre (the avatar)
    QPointF cardParent; ///< where the seat's hole cards are placed
    std::array<QPointF, 2> cards; ///< the centres of the two hole cards
    QPointF bet; ///< the action badge with its chip text
    QPointF chipText; ///< the chip stack text under the avatar
    QPointF dealer; ///< the dealer button, beside the avatar on the side its cards leave free
    QPointF winLabel; ///< where a win label lands: by the chip stack, clear of its plate
    QPointF talk; ///< the centre of the seat's table-talk bubble, clear of its cards and amounts

    /// Where a win label flies to.
    [[nodiscard]] QPointF winLabelTarget() const { return winLabel; }
};

/// @brief The table's layout: where the seats, the cards, the pot and the win labels go.
///
/// Read from one data file (`:/layout/table.json`, compiled in with this library), which
/// the layout's QML reads through the same class, so C++ and QML never disagree. Positions
/// are world units: the stage's pixels with the origin in the middle and y pointing up.
/// Place 0 is the local player, at the bottom centre; the places follow clockwise.
class TableLayout
{
public:
    static constexpr int seatCount = 5;
    static constexpr int boardCardCount = 5;
    /// Five seats make at most four pots: the main pot and three side pots.
    static constexpr int sidePotCount = 3;

    /// Parses a layout; nullopt, with the reason in @p error, when anything is missing or
    /// malformed (every position is a pair of numbers).
    [[nodiscard]] static std::optional<TableLayout> parse(const QByteArray &json, QString *error = nullptr);
    /// The layout compiled into the client, read once.
    [[nodiscard]] static const TableLayout &standard();

    [[nodiscard]] const SeatAnchors &seat(int place) const { return seats_.at(std::size_t(place)); }
    /// The centre of board card @p index (0 to 4); the first is `centerCardPos`.
    [[nodiscard]] QPointF boardCard(int index) const { return board_.at(std::size_t(index)); }
    [[nodiscard]] QPointF centerCardPos() const { return board_[0]; }
    /// The pot, where cards come from and where badges fly to.
    [[nodiscard]] QPointF potBoard() const { return potBoard_; }
    /// The pot's amount board, where the win labels start.
    [[nodiscard]] QPointF potTxtBoard() const { return potTxtBoard_; }
    /// The winning-hand banner.
    [[nodiscard]] QPointF winHand() const { return winHand_; }
    /// The centre of side pot @p index (0 to 2), beside the board.
    [[nodiscard]] QPointF sidePot(int index) const { return sidePots_.at(std::size_t(index)); }
    /// The top centre of the showdown's caption (who won what, with which hand).
    [[nodiscard]] QPointF winCaption() const { return winCaption_; }
    [[nodiscard]] QPointF feltCenter() const { return feltCenter_; }
    [[nodiscard]] QSizeF feltSize() const { return feltSize_; }
    [[nodiscard]] QSizeF boardCardSize() const { return boardCardSize_; }
    [[nodiscard]] QSizeF holeCardSize() const { return holeCardSize_; }
    /// World units per unit of the table's card movements: the hole cards' offsets from
    /// `CardParent`, the board cards' steps from `centerCardPos` and the board card's lift
    /// are written in these units.
    [[nodiscard]] double tableUnit() const { return tableUnit_; }
    /// @p offset in table units, as world units.
    [[nodiscard]] QPointF toWorld(QPointF offset) const { return offset * tableUnit_; }

private:
    TableLayout() = default;

    std::array<SeatAnchors, seatCount> seats_ {};
    std::array<QPointF, boardCardCount> board_ {};
    std::array<QPointF, sidePotCount> sidePots_ {};
    QPointF potBoard_;
    QPointF potTxtBoard_;
    QPointF winHand_;
    QPointF winCaption_;
    QPointF feltCenter_;
    QSizeF feltSize_;
    QSizeF boardCardSize_;
    QSizeF holeCardSize_;
    double tableUnit_ = 1;
};
