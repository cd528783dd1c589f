/*
 * Stores finished hands in an SQLite file and reads them back, newest first. Each public call goes
 * through open(), which connects on first use, brings the tables up to the current schema and
 * remembers whether that worked. add() writes a hand and its players, actions and winners in one
 * transaction and trims old hands in the same step; recent() rebuilds the records from the four
 * tables. Lists of numbers are packed into text columns by the join helpers and unpacked by the
 * matching split helpers, so each pair must change together.
 */
#include "table/hand_history.h"

#include "platform/log.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <array>
#include <type_traits>
#include <utility>

namespace {

// Qt SQL binds a null text as NULL: every text column is NOT NULL, so empty stays empty.
QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Cards and amounts are stored as comma-separated numbers in one text column.
template<typename Number> QString joinNumbers(const QList<Number> &numbers)
{
    // The cards 12 and 25 become "12,25". An empty list joins to a null string, which is why the
    // result passes through notNull.
    QStringList parts;
    for (const Number n : numbers)
        parts.append(QString::number(n));
    return notNull(parts.join(u','));
}

template<typename Number> QList<Number> splitNumbers(const QString &text)
{
    QList<Number> out;
    // Skipping empty parts makes "" an empty list again instead of a list holding one 0.
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        if constexpr (std::is_same_v<Number, int>)
            out.append(part.toInt());
        else
            out.append(part.toLongLong());
    }
    return out;
}

// The action kinds as the file writes them: words, so that a reader of the file (or a
// later version) does not depend on the enumeration's order.
constexpr std::array<std::pair<TableActionKind, const char *>, 5> kindNames { {
    { TableActionKind::Bet, "bet" },
    { TableActionKind::Raise, "raise" },
    { TableActionKind::Check, "check" },
    { TableActionKind::Fold, "fold" },
    { TableActionKind::AllIn, "allin" },
} };

QString kindName(TableActionKind kind)
{
    // A new action kind needs an entry in kindNames: without one the null string returned here is
    // bound as NULL, the NOT NULL column refuses it and add() drops the whole hand.
    for (const auto &[k, name] : kindNames)
        if (k == kind)
            return QString::fromLatin1(name);
    return {};
}

TableActionKind kindFrom(const QString &name)
{
    for (const auto &[k, text] : kindNames)
        if (name == QLatin1String(text))
            return k;
    // A word this client does not know is read as a check, so the rest of the hand still loads.
    return TableActionKind::Check;
}

// The tables as version 1 had them. A new file gets these first and then the statements of
// schemaVersion2, so a column added there must not be put in here too: the ALTER would fail on the
// duplicate and the store would not open.
const char *const schema[] = {
    "CREATE TABLE hands (id INTEGER PRIMARY KEY AUTOINCREMENT, played_at TEXT NOT NULL, room INTEGER NOT "
    "NULL,"
    " big_blind INTEGER NOT NULL, seat INTEGER NOT NULL, own_cards TEXT NOT NULL, board TEXT NOT NULL,"
    " street_pots TEXT NOT NULL, pot INTEGER NOT NULL, net INTEGER NOT NULL)",
    "CREATE TABLE players (hand_id INTEGER NOT NULL REFERENCES hands(id) ON DELETE CASCADE,"
    " ord INTEGER NOT NULL, seat INTEGER NOT NULL, name TEXT NOT NULL, cards TEXT NOT NULL)",
    "CREATE TABLE actions (hand_id INTEGER NOT NULL REFERENCES hands(id) ON DELETE CASCADE,"
    " ord INTEGER NOT NULL, street INTEGER NOT NULL, seat INTEGER NOT NULL, kind TEXT NOT NULL,"
    " amount INTEGER NOT NULL)",
    "CREATE TABLE winners (hand_id INTEGER NOT NULL REFERENCES hands(id) ON DELETE CASCADE,"
    " ord INTEGER NOT NULL, seat INTEGER NOT NULL, amount INTEGER NOT NULL, hand_name TEXT NOT NULL)",
    "CREATE INDEX players_hand ON players(hand_id)",
    "CREATE INDEX actions_hand ON actions(hand_id)",
    "CREATE INDEX winners_hand ON winners(hand_id)",
};

// From version 1 to 2: what the export needs to write a hand whose amounts add up.
const char *const schemaVersion2[] = {
    "ALTER TABLE hands ADD COLUMN dealer_seat INTEGER NOT NULL DEFAULT -1",
    "ALTER TABLE hands ADD COLUMN small_blind_seat INTEGER NOT NULL DEFAULT -1",
    "ALTER TABLE hands ADD COLUMN big_blind_seat INTEGER NOT NULL DEFAULT -1",
    "ALTER TABLE hands ADD COLUMN small_blind_post INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE hands ADD COLUMN big_blind_post INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE hands ADD COLUMN returns TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE players ADD COLUMN start_stack INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE players ADD COLUMN shown INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE actions ADD COLUMN added INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE winners ADD COLUMN pot INTEGER NOT NULL DEFAULT 0",
};

// The returned bets as "seat:amount" pairs, comma-separated.
QString joinReturns(const QList<HandRecord::Returned> &returns)
{
    // Seat 2 getting 150 back and seat 4 getting 75 is written "2:150,4:75".
    QStringList parts;
    for (const HandRecord::Returned &r : returns)
        parts.append(QStringLiteral("%1:%2").arg(r.seat).arg(r.amount));
    return notNull(parts.join(u','));
}

QList<HandRecord::Returned> splitReturns(const QString &text)
{
    QList<HandRecord::Returned> out;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(u':');
        // A part that is not exactly seat and amount is left out; the others are still read.
        if (pair.size() == 2)
            out.append({ pair[0].toInt(), pair[1].toLongLong() });
    }
    return out;
}

// For SQL given as text; run() is for a statement already prepared and bound. Both log the
// database's error and leave it to the caller to roll back.
bool exec(QSqlQuery &query, const QString &sql)
{
    if (query.exec(sql))
        return true;
    Log::warning(QStringLiteral("Hand history: ") + query.lastError().text());
    return false;
}

bool run(QSqlQuery &query)
{
    if (query.exec())
        return true;
    Log::warning(QStringLiteral("Hand history: ") + query.lastError().text());
    return false;
}

} // namespace

QString HandRecord::nameOf(qint32 s) const
{
    for (const Player &p : players)
        if (p.seat == s)
            return p.name;
    // Seats count from 0 but are shown from 1, so seat 3 without a player entry reads "Seat 4".
    return QStringLiteral("Seat %1").arg(s + 1);
}

// Only sets names; the database is first touched by open(). Qt keeps connections in a list by
// name, and the object's address in the name keeps two stores alive together from sharing one.
HandHistoryStore::HandHistoryStore(QString path)
    : path_(std::move(path))
    , connection_(QStringLiteral("felt-hand-history-%1").arg(quintptr(this)))
{ }

HandHistoryStore::~HandHistoryStore()
{
    // The connection exists only if open() came as far as adding it, which also holds when opening
    // then failed.
    if (QSqlDatabase::contains(connection_)) {
        // The false keeps Qt from opening the database just to close it. The handle is a temporary
        // that is gone by the end of this statement, as removeDatabase wants no handle still in
        // use.
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QString HandHistoryStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/hand_history.sqlite");
}

bool HandHistoryStore::open() const
{
    // One attempt per store: after a failure later calls return false at once, without repeating
    // the warning.
    if (opened_ || failed_)
        return opened_;
    // Set in advance so that each early return below counts as a failure; only reaching the end
    // clears it.
    failed_ = true;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        Log::warning(
            QStringLiteral("Hand history: the SQLite driver of Qt SQL is missing; no hands are kept"));
        return false;
    }
    // SQLite creates a missing file but not its folder. The name ":memory:" stands for a database
    // without a file.
    if (path_ != QLatin1String(":memory:"))
        QDir().mkpath(QFileInfo(path_).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    if (!db.open()) {
        Log::warning(QStringLiteral("Hand history: cannot open %1: %2").arg(path_, db.lastError().text()));
        return false;
    }
    QSqlQuery query(db);
    // SQLite leaves foreign keys off unless each connection turns them on, and ignores the switch
    // inside a transaction, so it comes before the upgrade. Without it, deleting a hand would
    // leave its players, actions and winners behind.
    if (!exec(query, QStringLiteral("PRAGMA foreign_keys = ON"))
        || !exec(query, QStringLiteral("PRAGMA user_version")) || !query.next())
        return false;
    // SQLite reports 0 for a new file, which is how a missing schema is told from version 1.
    const int version = query.value(0).toInt();
    if (version > schemaVersion) {
        Log::warning(QStringLiteral("Hand history: %1 has schema %2, newer than this client's %3; left alone")
                         .arg(path_)
                         .arg(version)
                         .arg(schemaVersion));
        return false;
    }
    // Tables and version number change in one transaction, so a failure halfway leaves the file at
    // its old version, to be upgraded from there another time.
    if (version < schemaVersion) {
        db.transaction();
        QList<const char *> statements;
        // Version 0 runs both lists, version 1 only the second. A further version would need its
        // own list and a test of the version, or files already at 2 would get these columns twice.
        if (version == 0)
            statements.append(QList<const char *>(std::begin(schema), std::end(schema)));
        statements.append(QList<const char *>(std::begin(schemaVersion2), std::end(schemaVersion2)));
        for (const char *statement : statements)
            if (!exec(query, QString::fromLatin1(statement))) {
                db.rollback();
                return false;
            }
        if (!exec(query, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion))) {
            db.rollback();
            return false;
        }
        db.commit();
    }
    failed_ = false;
    opened_ = true;
    return true;
}

// Returns the new row's id, or 0 if nothing was stored; AUTOINCREMENT ids start at 1, so 0 is free
// for that.
qint64 HandHistoryStore::add(const HandRecord &hand)
{
    if (!open())
        return 0;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    db.transaction();
    QSqlQuery q(db);
    // Values are bound by position: fifteen columns, fifteen marks, and the calls below in the
    // same order. A swapped pair would often go unnoticed, as most columns are integers.
    q.prepare(
        QStringLiteral("INSERT INTO hands (played_at, room, big_blind, seat, own_cards, board, street_pots,"
                       " pot, net, dealer_seat, small_blind_seat, big_blind_seat, small_blind_post,"
                       " big_blind_post, returns) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Stored in UTC, so the text means the same moment if the computer's time zone changes.
    q.addBindValue(hand.playedAt.toUTC().toString(Qt::ISODateWithMs));
    q.addBindValue(hand.room);
    q.addBindValue(hand.bigBlind);
    q.addBindValue(hand.seat);
    q.addBindValue(joinNumbers(hand.ownCards));
    q.addBindValue(joinNumbers(hand.board));
    q.addBindValue(joinNumbers(hand.streetPots));
    q.addBindValue(hand.pot);
    q.addBindValue(hand.net);
    q.addBindValue(hand.dealerSeat);
    q.addBindValue(hand.smallBlindSeat);
    q.addBindValue(hand.bigBlindSeat);
    q.addBindValue(hand.smallBlindPost);
    q.addBindValue(hand.bigBlindPost);
    q.addBindValue(joinReturns(hand.returns));
    if (!run(q)) {
        db.rollback();
        return 0;
    }
    // Read before q is prepared for the next table, since it belongs to the insert just run.
    const qint64 id = q.lastInsertId().toLongLong();
    bool ok = true;
    // The place in the list is stored as ord, which recent() sorts by to restore the order. The
    // first failed insert clears ok, which ends this loop and skips the later ones.
    for (int i = 0; ok && i < hand.players.size(); ++i) {
        const HandRecord::Player &p = hand.players[i];
        q.prepare(QStringLiteral("INSERT INTO players (hand_id, ord, seat, name, cards, start_stack, shown)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : { QVariant(id), QVariant(i), QVariant(p.seat), QVariant(notNull(p.name)),
                 QVariant(joinNumbers(p.cards)), QVariant(p.startStack), QVariant(p.shown ? 1 : 0) })
            q.addBindValue(v);
        ok = run(q);
    }
    for (int i = 0; ok && i < hand.actions.size(); ++i) {
        const HandRecord::Action &a = hand.actions[i];
        q.prepare(QStringLiteral("INSERT INTO actions (hand_id, ord, street, seat, kind, amount, added) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : { QVariant(id), QVariant(i), QVariant(a.street), QVariant(a.seat),
                 QVariant(kindName(a.kind)), QVariant(a.amount), QVariant(a.added) })
            q.addBindValue(v);
        ok = run(q);
    }
    for (int i = 0; ok && i < hand.winners.size(); ++i) {
        const HandRecord::Winner &w = hand.winners[i];
        q.prepare(QStringLiteral(
            "INSERT INTO winners (hand_id, ord, seat, amount, hand_name, pot) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : { QVariant(id), QVariant(i), QVariant(w.seat), QVariant(w.amount),
                 QVariant(notNull(w.handName)), QVariant(w.pot) })
            q.addBindValue(v);
        ok = run(q);
    }
    // Ids grow with each hand, so the highest are the newest: if keep were 3 and hands 5 to 8 were
    // stored, 5 would go. Being in the same transaction, the new hand and the trimming take effect
    // together.
    if (ok) {
        // Only the last hands are kept; the cascade takes their rows with them.
        q.prepare(QStringLiteral(
            "DELETE FROM hands WHERE id NOT IN (SELECT id FROM hands ORDER BY id DESC LIMIT ?)"));
        q.addBindValue(keep);
        ok = run(q);
    }
    // Undoes the hands row too, so no hand is left with only some of its players or actions.
    if (!ok) {
        db.rollback();
        return 0;
    }
    db.commit();
    return id;
}

// An empty list means either no hands or a store that could not be read; the log tells which.
QList<HandRecord> HandHistoryStore::recent() const
{
    QList<HandRecord> hands;
    if (!open())
        return hands;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    if (!exec(q,
            QStringLiteral(
                "SELECT id, played_at, room, big_blind, seat, own_cards, board, street_pots, pot, net,"
                " dealer_seat, small_blind_seat, big_blind_seat, small_blind_post, big_blind_post, returns"
                " FROM hands ORDER BY id DESC")))
        return hands;
    // Values are fetched by their place in the SELECT above, so a column added there belongs at
    // the end or shifts the numbers here.
    while (q.next()) {
        HandRecord h;
        h.id = q.value(0).toLongLong();
        h.playedAt = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
        h.room = q.value(2).toLongLong();
        h.bigBlind = q.value(3).toLongLong();
        h.seat = q.value(4).toInt();
        h.ownCards = splitNumbers<int>(q.value(5).toString());
        h.board = splitNumbers<int>(q.value(6).toString());
        h.streetPots = splitNumbers<qint64>(q.value(7).toString());
        h.pot = q.value(8).toLongLong();
        h.net = q.value(9).toLongLong();
        h.dealerSeat = q.value(10).toInt();
        h.smallBlindSeat = q.value(11).toInt();
        h.bigBlindSeat = q.value(12).toInt();
        h.smallBlindPost = q.value(13).toLongLong();
        h.bigBlindPost = q.value(14).toLongLong();
        h.returns = splitReturns(q.value(15).toString());
        hands.append(h);
    }
    // The hands are all read before their details are asked for, with one query object prepared
    // anew for each table.
    QSqlQuery rows(db);
    for (HandRecord &h : hands) {
        rows.prepare(QStringLiteral(
            "SELECT seat, name, cards, start_stack, shown FROM players WHERE hand_id = ? ORDER BY ord"));
        rows.addBindValue(h.id);
        // If a detail query fails, the hand stays in the result with that list empty.
        if (run(rows))
            while (rows.next())
                h.players.append({ rows.value(0).toInt(), rows.value(1).toString(),
                    splitNumbers<int>(rows.value(2).toString()), rows.value(3).toLongLong(),
                    rows.value(4).toInt() != 0 });
        rows.prepare(QStringLiteral(
            "SELECT street, seat, kind, amount, added FROM actions WHERE hand_id = ? ORDER BY ord"));
        rows.addBindValue(h.id);
        if (run(rows))
            while (rows.next())
                h.actions.append(
                    { rows.value(0).toInt(), rows.value(1).toInt(), kindFrom(rows.value(2).toString()),
                        rows.value(3).toLongLong(), rows.value(4).toLongLong() });
        rows.prepare(QStringLiteral(
            "SELECT seat, amount, hand_name, pot FROM winners WHERE hand_id = ? ORDER BY ord"));
        rows.addBindValue(h.id);
        if (run(rows))
            while (rows.next())
                h.winners.append({ rows.value(0).toInt(), rows.value(1).toLongLong(),
                    rows.value(2).toString(), rows.value(3).toInt() });
    }
    return hands;
}

// Gives 0 for a store that cannot be opened or read as well as for an empty one.
int HandHistoryStore::count() const
{
    if (!open())
        return 0;
    QSqlQuery q(QSqlDatabase::database(connection_));
    if (!exec(q, QStringLiteral("SELECT COUNT(*) FROM hands")) || !q.next())
        return 0;
    return q.value(0).toInt();
}
