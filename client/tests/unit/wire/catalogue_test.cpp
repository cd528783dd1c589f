/*
 * Checks the tables that link event names on the wire to enum values, partly at compile time.
 * Received names are looked up by exact match, from narrow text or UTF-16, and a name that is not
 * listed gives no value. The tests also fix which received name is left out of the log.
 */
#include "wire/catalogue.h"
#include "wire/password_mask.h"
#include "wire/received_event_index.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace wire;

namespace {

// Lookups work at compile time, so the dispatcher can bind by name in constant expressions.
static_assert(ReceivedEventIndex::find(std::string_view("BET")) == ReceivedEvent::BET);
static_assert(!ReceivedEventIndex::find(std::string_view("bet")));
static_assert(requestEventOf<BetData>() == RequestEvent::BET);
static_assert(std::is_same_v<ReceivedRecord<ReceivedEvent::StartGame>, RoomData>);

QString nameOf(const auto &row)
{
    return QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
}

template<typename Rows> QStringList duplicates(const Rows &rows)
{
    QSet<QString> seen;
    QStringList twice;
    for (const auto &row : rows) {
        if (seen.contains(nameOf(row)))
            twice.append(nameOf(row));
        seen.insert(nameOf(row));
    }
    return twice;
}

TEST(Catalogue, NamesAreUniqueInEachDirection)
{
    EXPECT_EQ(duplicates(requestEvents), QStringList());
    EXPECT_EQ(duplicates(receivedEvents), QStringList());
}

TEST(ReceivedEventIndex, FindsEveryListedNameAsItselfFromEitherEncoding)
{
    // A row's index is taken as its enum value, so the table and ReceivedEvent must keep the same
    // order. Two rows with one name would fail here too, as one lookup cannot return both indices.
    for (std::size_t i = 0; i < receivedEvents.size(); ++i) {
        const QString name = nameOf(receivedEvents[i]);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ReceivedEventIndex::find(QStringView(name)), ReceivedEvent(i));
        EXPECT_EQ(ReceivedEventIndex::find(receivedEvents[i].name), ReceivedEvent(i));
    }
}

TEST(ReceivedEventIndex, MatchesNamesExactlyCaseIncluded)
{
    // BET followed by a combining accent: a lookup that skipped non-ASCII units would take it for
    // BET. The final 0 ends the string for fromUtf16.
    const char16_t nonAscii[] = { u'B', u'E', u'T', 0x301, 0 };
    for (const QString &name : { QStringLiteral("roomfull"), QStringLiteral("ROOMFULL"),
             QStringLiteral("Bet"), QStringLiteral("VerifyAvatar"), QStringLiteral("BE"),
             QStringLiteral("BETT"), QStringLiteral(" BET"), QStringLiteral(""), QStringLiteral("Unknown"),
             QString::fromUtf16(nonAscii) }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ReceivedEventIndex::find(QStringView(name)), std::nullopt);
    }
}

TEST(Catalogue, OnlyTheKeepAliveIsReceivedWithoutALogLine)
{
    EXPECT_FALSE(logsOnReceipt(u"ContinueSockets"));
    // A name that differs only in case counts as another name and is logged.
    EXPECT_TRUE(logsOnReceipt(u"continuesockets"));
    EXPECT_TRUE(logsOnReceipt(u"RoomFull"));
    EXPECT_TRUE(logsOnReceipt(u"BET"));
    EXPECT_TRUE(logsOnReceipt(u"NotAnEvent"));
}

} // namespace
