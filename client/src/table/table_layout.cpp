/*
 * Turns the table's JSON description into a TableLayout and holds the one layout read from the
 * compiled-in resource. parse runs a Reader over the whole document: a check that fails leaves a
 * message, the first message is kept, and reading goes on with whatever value is at hand. The
 * layout is handed out when no message was left, so half-read values do not reach a caller.
 * standard calls parse once and ends the program if that fails.
 */
#include "table/table_layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Collects the first problem met while reading; every reader below returns a usable value
// either way, so parsing reads straight through and reports once at the end.
class Reader
{
public:
    QPointF point(const QJsonValue &value, const QString &what)
    {
        // toArray gives an empty array for a missing or non-array value, so an absent key fails
        // the size check just as a malformed one does.
        const QJsonArray pair = value.toArray();
        if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble()) {
            fail(what + QStringLiteral(" is not a pair of numbers"));
            return {};
        }
        return { pair[0].toDouble(), pair[1].toDouble() };
    }
    QSizeF size(const QJsonValue &value, const QString &what)
    {
        // A failed point comes back as (0, 0), which fails the check below as well; fail keeps the
        // earlier message, so the report still says the pair was wrong.
        const QPointF p = point(value, what);
        if (p.x() <= 0 || p.y() <= 0)
            fail(what + QStringLiteral(" is not a positive size"));
        return { p.x(), p.y() };
    }
    QJsonArray array(const QJsonValue &value, qsizetype count, const QString &what)
    {
        // The array goes back at whatever length it has, so each caller bounds its loop by the
        // expected count and by the real size.
        QJsonArray items = value.toArray();
        if (items.size() != count)
            fail(what + QStringLiteral(" does not hold %1 entries").arg(count));
        return items;
    }
    void fail(const QString &problem)
    {
        if (error.isEmpty())
            error = problem;
    }

    QString error;
};

} // namespace

std::optional<TableLayout> TableLayout::parse(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    Reader read;
    if (!document.isObject())
        read.fail(QStringLiteral("not a JSON object: ") + parseError.errorString());
    // A document that is no object gives an empty root here, and the lookups below then fail in
    // turn behind the first message.
    const QJsonObject root = document.object();

    TableLayout layout;
    const QJsonObject felt = root[u"felt"].toObject();
    layout.feltCenter_ = read.point(felt[u"center"], QStringLiteral("felt.center"));
    layout.feltSize_ = read.size(felt[u"size"], QStringLiteral("felt.size"));
    const QJsonObject cardSize = root[u"cardSize"].toObject();
    layout.boardCardSize_ = read.size(cardSize[u"board"], QStringLiteral("cardSize.board"));
    layout.holeCardSize_ = read.size(cardSize[u"hole"], QStringLiteral("cardSize.hole"));
    const QJsonValue unit = root[u"tableUnit"];
    if (!unit.isDouble() || unit.toDouble() <= 0)
        read.fail(QStringLiteral("tableUnit is not a positive number"));
    // The fallback 1 serves a value that is no number; a zero or negative number is kept, but the
    // message left above stops the layout from being returned.
    layout.tableUnit_ = unit.toDouble(1);
    layout.potBoard_ = read.point(root[u"potBoard"], QStringLiteral("potBoard"));
    layout.potTxtBoard_ = read.point(root[u"potTxtBoard"], QStringLiteral("potTxtBoard"));
    layout.winHand_ = read.point(root[u"winHand"], QStringLiteral("winHand"));
    layout.winCaption_ = read.point(root[u"winCaption"], QStringLiteral("winCaption"));

    const QJsonArray board = read.array(root[u"board"], boardCardCount, QStringLiteral("board"));
    for (int i = 0; i < boardCardCount && i < board.size(); ++i)
        layout.board_[std::size_t(i)] = read.point(board[i], QStringLiteral("board[%1]").arg(i));

    const QJsonArray sidePots = read.array(root[u"sidePots"], sidePotCount, QStringLiteral("sidePots"));
    for (int i = 0; i < sidePotCount && i < sidePots.size(); ++i)
        layout.sidePots_[std::size_t(i)] = read.point(sidePots[i], QStringLiteral("sidePots[%1]").arg(i));

    const QJsonArray seats = read.array(root[u"seats"], seatCount, QStringLiteral("seats"));
    for (int i = 0; i < seatCount && i < seats.size(); ++i) {
        const QJsonObject entry = seats[i].toObject();
        const QString name = QStringLiteral("seats[%1].").arg(i);
        SeatAnchors &seat = layout.seats_[std::size_t(i)];
        seat.anchor = read.point(entry[u"anchor"], name + QStringLiteral("anchor"));
        seat.cardParent = read.point(entry[u"cardParent"], name + QStringLiteral("cardParent"));
        const QJsonArray cards = read.array(entry[u"cards"], 2, name + QStringLiteral("cards"));
        for (int c = 0; c < 2 && c < cards.size(); ++c)
            seat.cards[std::size_t(c)] = read.point(cards[c], name + QStringLiteral("cards[%1]").arg(c));
        seat.bet = read.point(entry[u"bet"], name + QStringLiteral("bet"));
        seat.chipText = read.point(entry[u"chipText"], name + QStringLiteral("chipText"));
        seat.dealer = read.point(entry[u"dealer"], name + QStringLiteral("dealer"));
        seat.winLabel = read.point(entry[u"winLabel"], name + QStringLiteral("winLabel"));
        seat.talk = read.point(entry[u"talk"], name + QStringLiteral("talk"));
    }

    if (!read.error.isEmpty()) {
        // error may be null when the caller wants no reason; on success it is left untouched.
        if (error)
            *error = read.error;
        return std::nullopt;
    }
    return layout;
}

const TableLayout &TableLayout::standard()
{
    // A function-local static runs the lambda on the first call, and later calls get the same
    // object, so the file is read and parsed once.
    static const TableLayout layout = [] {
        QFile file(QStringLiteral(":/layout/table.json"));
        QString error;
        std::optional<TableLayout> parsed;
        if (file.open(QIODevice::ReadOnly))
            parsed = parse(file.readAll(), &error);
        else
            error = file.errorString();
        // The file is compiled in: a broken one is a build fault, not a runtime condition.
        if (!parsed)
            qFatal("table layout: %s", qPrintable(error));
        // qFatal does not return, so parsed holds a layout here.
        return *parsed;
    }();
    return layout;
}
