/*
 * Checks the Socket.IO packet text in both directions. parseHeader splits an incoming packet into
 * its header fields and its data, and EventDecoder then turns an event's data into a name and a
 * compact array of arguments. encodeEvent and encodeControl build the outgoing frames, which start
 * with a further digit for the Engine.IO message. The parsing calls return null on success and an
 * error text otherwise.
 */
#include "net/packet.h"

#include <gtest/gtest.h>

using Packet::Type;

TEST(PacketHeader, SplitsTypeNamespaceAckIdAttachmentsAndData)
{
    struct Case
    {
        const char16_t *text;
        Type type;
        const char16_t *nsp;
        qint64 ackId;
        qint64 attachments;
        const char16_t *data;
    };
    // The parts come in a fixed order: type digit, attachment count with a dash, namespace with a
    // comma, ack id, data. So 213["A"] is type 2 with ack id 13, and 61-/x,9[...] is type 6 with
    // one attachment, namespace /x and ack id 9. An ack id of -1 means none was given, and a
    // missing namespace means the root.
    const Case cases[] = {
        { u"2[\"BET\",{}]", Type::Event, u"/", -1, 0, u"[\"BET\",{}]" },
        { u"0{\"sid\":\"abc\"}", Type::Connect, u"/", -1, 0, u"{\"sid\":\"abc\"}" },
        { u"1", Type::Disconnect, u"/", -1, 0, u"" },
        { u"2/lobby,[\"A\"]", Type::Event, u"/lobby", -1, 0, u"[\"A\"]" },
        { u"1/lobby", Type::Disconnect, u"/lobby", -1, 0, u"" },
        { u"213[\"A\"]", Type::Event, u"/", 13, 0, u"[\"A\"]" },
        { u"2/lobby,7[\"A\"]", Type::Event, u"/lobby", 7, 0, u"[\"A\"]" },
        { u"35[]", Type::Ack, u"/", 5, 0, u"[]" },
        { u"4{\"message\":\"no\"}", Type::ConnectError, u"/", -1, 0, u"{\"message\":\"no\"}" },
        { u"52-[\"F\",{\"_placeholder\":true,\"num\":0}]", Type::BinaryEvent, u"/", -1, 2,
            u"[\"F\",{\"_placeholder\":true,\"num\":0}]" },
        { u"61-/x,9[{\"_placeholder\":true,\"num\":0}]", Type::BinaryAck, u"/x", 9, 1,
            u"[{\"_placeholder\":true,\"num\":0}]" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        Packet::Header h;
        ASSERT_EQ(Packet::parseHeader(c.text, h), nullptr);
        EXPECT_EQ(h.type, c.type);
        EXPECT_EQ(h.nsp, QStringView(c.nsp));
        EXPECT_EQ(h.ackId, c.ackId);
        EXPECT_EQ(h.attachments, c.attachments);
        EXPECT_EQ(h.data, QStringView(c.data));
    }
}

TEST(PacketHeader, RefusesMalformedHeaders)
{
    // Type digits end at 6, and a binary type needs both a count and its dash. The last text has
    // an ack id of 16 digits, which would still fit a qint64, so the accepted range is narrower
    // than that of the field.
    const char16_t *texts[] = {
        u"",
        u"7[]",
        u"x[]",
        u"5[\"F\"]",
        u"5-[\"F\"]",
        u"51[\"F\"]",
        u"51",
        u"21234567890123456[\"A\"]",
    };
    for (const char16_t *text : texts) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        Packet::Header h;
        EXPECT_NE(Packet::parseHeader(text, h), nullptr);
    }
}

TEST(PacketEncoding, EventsAndControlFramesHaveTheWireForm)
{
    // The record is sent as a JSON string inside the array, not as a nested object, which is why
    // its quotes come out escaped.
    const QString record = QStringLiteral(R"({"S":null})");
    EXPECT_EQ(
        Packet::encodeEvent(u"/", u"AppInfo", &record), QStringLiteral(R"(42["AppInfo","{\"S\":null}"])"));
    // A null pointer leaves the argument out, whereas a text of {} below is sent as a quoted
    // argument.
    EXPECT_EQ(Packet::encodeEvent(u"/", u"StartGame", nullptr), QStringLiteral(R"(42["StartGame"])"));
    const QString braces = QStringLiteral("{}");
    EXPECT_EQ(Packet::encodeEvent(u"/lobby", u"PlayerDetails", &braces),
        QStringLiteral(R"(42/lobby,["PlayerDetails","{}"])"));
    EXPECT_EQ(Packet::encodeControl(Type::Connect, u"/"), QStringLiteral("40"));
    EXPECT_EQ(Packet::encodeControl(Type::Disconnect, u"/"), QStringLiteral("41"));
    // A namespace other than the root is written after the type and closed with a comma, even with
    // no data behind it.
    EXPECT_EQ(Packet::encodeControl(Type::Connect, u"/lobby"), QStringLiteral("40/lobby,"));
}

TEST(EventDecoder, GivesTheNameAndTheRemainingArgumentsAsACompactArray)
{
    struct Case
    {
        const char16_t *data;
        const char16_t *name;
        const char16_t *payload;
    };
    const Case cases[] = {
        { u"[\"BET\",{\"Seat\":1,\"Amount\":500}]", u"BET", u"[{\"Seat\":1,\"Amount\":500}]" },
        { u"[\"StartGame\"]", u"StartGame", u"[]" },
        { u"[\"Many\",1,\"two\",null,[3,{}],false]", u"Many", u"[1,\"two\",null,[3,{}],false]" },
        { u" [ \"BET\" ,\n { \"Seat\" : 1 , \"Name\" : \"a  b\" } ] ", u"BET",
            u"[{\"Seat\":1,\"Name\":\"a  b\"}]" },
        { u"[\"say \\\"hi\\\"\",\"x\"]", u"say \"hi\"", u"[\"x\"]" },
        { u"[\"Chat\",\"é♠ \\u00e9\"]", u"Chat", u"[\"é♠ \\u00e9\"]" },
        { u"[\"\"]", u"", u"[]" },
    };
    // One decoder serves both rounds, since its name cache would be lost with a new one.
    Packet::EventDecoder decoder;
    for (int round = 0; round < 2; ++round) { // the second round reads names from the cache
        for (const Case &c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.data).toStdString());
            QString name;
            QString payload;
            ASSERT_EQ(decoder.decode(c.data, name, payload), nullptr);
            EXPECT_EQ(name, QStringView(c.name));
            EXPECT_EQ(payload, QStringView(c.payload));
        }
    }
}

TEST(EventDecoder, ReusedOutputsAreRewrittenWhole)
{
    Packet::EventDecoder decoder;
    QString name;
    QString payload;
    ASSERT_EQ(decoder.decode(u"[\"Long\",{\"a\":\"xxxxxxxxxxxxxxxx\"}]", name, payload), nullptr);
    const QString kept = payload; // a receiver that keeps the text must not see it change
    // Both the name and the payload are shorter than before, so a tail left over from the first
    // event would show.
    ASSERT_EQ(decoder.decode(u"[\"S\",1]", name, payload), nullptr);
    EXPECT_EQ(name, u"S");
    EXPECT_EQ(payload, u"[1]");
    EXPECT_EQ(kept, u"[{\"a\":\"xxxxxxxxxxxxxxxx\"}]");
}

TEST(EventDecoder, RefusesDataThatIsNotAnEvent)
{
    struct Case
    {
        QString data;
        const char *error;
    };
    // The text is scanned as JSON before its shape is judged, so broken JSON is reported as such
    // whatever it holds. The first character decides how a value is read: "not json" starts like
    // null and fails as a literal, while < starts nothing. The Deep case has a proper name and is
    // refused for its argument alone.
    const Case cases[] = {
        { QStringLiteral("<html>"), "unexpected character in JSON" },
        { QStringLiteral("not json"), "bad JSON literal" },
        { QStringLiteral(R"(["BET",{"Seat":)"), "unexpected end of JSON" },
        { QStringLiteral(R"(["BET"] ["x"])"), "text after the JSON value" },
        { QString(), "unexpected end of JSON" },
        { QStringLiteral("[]"), "event name is not a string" },
        { QStringLiteral("[1,2]"), "event name is not a string" },
        { QStringLiteral(R"({"name":"BET"})"), "event data is not an array" },
        { QStringLiteral(R"("BET")"), "event data is not an array" },
        { QStringLiteral(R"(["disconnect"])"), "reserved event name" },
        { QStringLiteral(R"(["connect",{}])"), "reserved event name" },
        { QStringLiteral(R"(["Deep",)") + QString(100000, u'[') + QString(100000, u']') + u']',
            "JSON nested too deeply" },
    };
    // Shared by the cases, so a refusal must leave the decoder fit to judge the next text.
    Packet::EventDecoder decoder;
    for (const Case &c : cases) {
        // Cut to 40 characters because the Deep case is over 200,000 long.
        SCOPED_TRACE(c.data.left(40).toStdString());
        QString name;
        QString payload;
        EXPECT_STREQ(decoder.decode(c.data, name, payload), c.error);
    }
}
