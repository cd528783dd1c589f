/*
 * Checks that the compiled table layout places the seats, cards and pot sensibly, and that broken
 * layout data is refused. The geometry tests read the shared standard layout and largely compare
 * anchors with each other, so a place may move as long as these relations hold. The parsing test
 * loads the same kind of data as JSON, spoils one entry at a time and looks for that entry's path
 * at the start of the error. Here y grows upwards, so the bottom seat has the smallest y.
 */
#include "table/table_layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Inside the felt's oval (the table the seats sit round), with @p margin to spare.
bool onFelt(const TableLayout &layout, QPointF p, double margin = 0)
{
    // The ellipse equation about the felt's centre: a sum of 1 is the rim, less is inside. The
    // margin shortens both half-axes, so a felt 800 wide with a margin of 20 gives a = 380. Keep
    // the margin below both half-sizes, since squaring would hide a negative axis.
    const QPointF d = p - layout.feltCenter();
    const double a = layout.feltSize().width() / 2 - margin;
    const double b = layout.feltSize().height() / 2 - margin;
    return (d.x() * d.x()) / (a * a) + (d.y() * d.y()) / (b * b) <= 1;
}

TEST(TableLayout, TheCompiledLayoutSeatsTheLocalPlayerAtTheBottomCentre)
{
    const TableLayout &layout = TableLayout::standard();
    const SeatAnchors &you = layout.seat(0);
    EXPECT_EQ(you.anchor.x(), 0);
    for (int place = 1; place < TableLayout::seatCount; ++place)
        EXPECT_LT(you.anchor.y(), layout.seat(place).anchor.y()) << "place " << place;
    EXPECT_LT(you.anchor.y(), layout.feltCenter().y());
}

TEST(TableLayout, PlacesGoClockwiseRoundTheFeltWithTheirPiecesTowardsTheMiddle)
{
    const TableLayout &layout = TableLayout::standard();
    // Angles measured clockwise from straight down, as the player looks at the screen.
    double previous = -1;
    for (int place = 0; place < TableLayout::seatCount; ++place) {
        SCOPED_TRACE(place);
        const SeatAnchors &seat = layout.seat(place);
        const QPointF d = seat.anchor - layout.feltCenter();
        // Negating both parts puts zero straight down and turns clockwise: d = (0, -1) gives
        // atan2(0, 1) = 0, and d = (-1, 0), to the left, gives pi / 2.
        double angle = std::atan2(-d.x(), -d.y());
        // The right half comes out negative and is moved up to between pi and 2 pi. The small
        // tolerance keeps a rounding error at place 0 from becoming nearly a full turn.
        if (angle < -1e-9)
            angle += 2 * std::numbers::pi;
        // Strictly greater, so two places in the same direction fail as well as a wrong order.
        // Starting from -1 lets place 0 pass with angle 0.
        EXPECT_GT(angle, previous);
        previous = angle;

        // The badge is nearer the middle than the seat and lies on the felt; the win label
        // lands by the seat's stack. (What covers what is the table's overlap test's.)
        const auto distance = [&](QPointF p) { return QLineF(p, layout.feltCenter()).length(); };
        EXPECT_LT(distance(seat.bet), distance(seat.anchor));
        EXPECT_TRUE(onFelt(layout, seat.bet, 20));
        EXPECT_LT(QLineF(seat.winLabelTarget(), seat.chipText).length(), 250);
        EXPECT_LT(seat.cards[0].x(), seat.cards[1].x());
        // The cards' centres are where the deal puts them from CardParent.
        for (const auto &[card, offset] :
            { std::pair(seat.cards[0], QPointF(0.5, -0.6)), std::pair(seat.cards[1], QPointF(6.0, -0.6)) }) {
            const QPointF dealt = seat.cardParent + layout.toWorld(offset);
            EXPECT_NEAR(card.x(), dealt.x(), 0.01);
            EXPECT_NEAR(card.y(), dealt.y(), 0.01);
        }
    }
}

TEST(TableLayout, TheBoardRunsLeftToRightFromCenterCardPosUnderThePot)
{
    const TableLayout &layout = TableLayout::standard();
    EXPECT_EQ(layout.centerCardPos(), layout.boardCard(0));
    for (int i = 1; i < TableLayout::boardCardCount; ++i) {
        // A step of at least one card width lets neighbours touch but not overlap.
        EXPECT_GE(layout.boardCard(i).x() - layout.boardCard(i - 1).x(), layout.boardCardSize().width())
            << "card " << i << " does not cover the one before";
        EXPECT_EQ(layout.boardCard(i).y(), layout.centerCardPos().y());
    }
    // Half a card height is added because the pot has to clear the cards' upper edge, not just
    // their middle.
    EXPECT_GT(layout.potBoard().y(), layout.centerCardPos().y() + layout.boardCardSize().height() / 2);
    EXPECT_GT(layout.potTxtBoard().y(), layout.potBoard().y());
    for (QPointF p : { layout.boardCard(0), layout.boardCard(4), layout.potTxtBoard(), layout.winHand() })
        EXPECT_TRUE(onFelt(layout, p));
}

QJsonObject compiledLayout()
{
    // A failed open is only an EXPECT, since ASSERT cannot be used in a function that returns a
    // value. The caller's check that the good layout parses stops the test instead.
    QFile file(QStringLiteral(":/layout/table.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(TableLayout, AMalformedLayoutIsRefusedNamingWhatIsWrong)
{
    struct Case
    {
        const char *what;
        std::function<void(QJsonObject &)> spoil;
        const char *named;
    };
    const Case cases[] = {
        { "a missing anchor", [](QJsonObject &o) { o.remove(u"potBoard"); }, "potBoard" },
        { "a point of one number", [](QJsonObject &o) { o[u"winHand"] = QJsonArray { 3 }; }, "winHand" },
        { "four board cards",
            [](QJsonObject &o) {
                // toArray() returns a copy, so the shortened board has to be stored back into the
                // object to have an effect.
                QJsonArray board = o[u"board"].toArray();
                board.removeLast();
                o[u"board"] = board;
            },
            "board" },
        { "a seat without its chip text",
            [](QJsonObject &o) {
                // Two levels of copies here: the seat goes back into the array, then the array
                // into the object.
                QJsonArray seats = o[u"seats"].toArray();
                QJsonObject seat = seats[3].toObject();
                seat.remove(u"chipText");
                seats[3] = seat;
                o[u"seats"] = seats;
            },
            "seats[3].chipText" },
        { "a card size of nothing", [](QJsonObject &o) { o[u"cardSize"] = QJsonObject {}; },
            "cardSize.board" },
    };
    const QJsonObject good = compiledLayout();
    // Without this control a parser that refused everything would pass all the cases below.
    ASSERT_TRUE(TableLayout::parse(QJsonDocument(good).toJson()).has_value());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so the faults do not add up and the error can only
        // concern this one.
        QJsonObject spoilt = good;
        c.spoil(spoilt);
        QString error;
        EXPECT_FALSE(TableLayout::parse(QJsonDocument(spoilt).toJson(), &error).has_value());
        EXPECT_TRUE(error.startsWith(QLatin1String(c.named))) << error.toStdString();
    }
    // Text cut off in mid-array is not JSON at all, so there is no entry to name and any message
    // will do.
    QString error;
    EXPECT_FALSE(TableLayout::parse("[1, 2", &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
