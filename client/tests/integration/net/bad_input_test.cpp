/*
 * Has a fixture server write malformed or unusual WebSocket frames to a real SocketIOClient and
 * checks how the session takes them. Each case lists its frames and an outcome; rawRequest() packs
 * the frames into JSON, and the client itself emits that as a "Raw" event to ask for them. The
 * recorder keeps the client's callbacks as lines in order, and those lines show whether the frames
 * were ignored, delivered or ended the session.
 */
#include "fixture_server.h"
#include "net/socket_io_client.h"
#include "platform/random.h"
#include "socket_recorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// One WebSocket message the server writes as it is: parts of text, each repeated.
struct Frame
{
    // Repetition is left to the server, so a payload of 1,100,000 letters travels in the request
    // as one letter and a count.
    struct Part
    {
        QString text;
        int times = 1;
    };
    QList<Part> parts;
    // Used only when isBinary is set; parts is then left out of the request.
    QByteArray binary;
    bool isBinary = false;
};

Frame text(const QString &s)
{
    return Frame { { { s, 1 } }, {}, false };
}

// The head and tail are written once around the repeated unit: "a", "b", 3 and "c" make "abbbc".
Frame repeated(const QString &head, const QString &unit, int times, const QString &tail)
{
    return Frame { { { head, 1 }, { unit, times }, { tail, 1 } }, {}, false };
}

Frame binary(const QByteArray &bytes)
{
    return Frame { {}, bytes, true };
}

enum class Outcome {
    Ignored, ///< the session goes on; only the marker event arrives
    Delivered, ///< the session goes on; one event arrives before the marker
    Refused, ///< reported as an error, the session is dropped and then restored
};

struct Case
{
    const char *name;
    QList<Frame> frames;
    Outcome outcome;
    QString expected; ///< the event line, or a part of the error text
};

// Builds the body of the "Raw" event. Binary frames go as base64, because JSON cannot carry raw
// bytes, and the marker flag asks for a closing "Marker" event.
QString rawRequest(const QList<Frame> &frames)
{
    QJsonArray list;
    for (const Frame &f : frames) {
        QJsonObject frame;
        if (f.isBinary) {
            frame[u"binary"] = QString::fromLatin1(f.binary.toBase64());
        } else {
            QJsonArray parts;
            for (const Frame::Part &p : f.parts)
                parts.append(QJsonObject { { u"s"_s, p.text }, { u"n"_s, p.times } });
            frame[u"parts"] = parts;
        }
        list.append(frame);
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject { { u"frames"_s, list }, { u"marker"_s, true } })
                                 .toJson(QJsonDocument::Compact));
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class BadInputTest : public testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(BadInputTest, NeverCrashesAndIsReportedOrIgnored)
{
    const Case &c = GetParam();
    FixtureServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.errors());
    // A fixed seed gives the client the same random numbers on every run.
    SeededRandom random(1);
    SocketRecorder recorder;
    SocketOptions options;
    options.url = server.url();
    // Short delays, in seconds, keep the cases that drop the session quick, as they wait for a
    // real reconnection.
    options.reconnectionDelay = 0.02;
    options.reconnectionDelayMax = 0.05;
    SocketIOClient client(options, &random);
    client.setCallbacks(recorder.callbacks());
    client.connect();
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 1));

    client.emit(QStringLiteral("Raw"), rawRequest(c.frames));
    if (c.outcome == Outcome::Refused) {
        // The second "connected" proves the session was restored, and by then the error, the
        // disconnection and the first attempt have been recorded before it.
        ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 2))
            << qPrintable(recorder.lines().join(u'\n'));
        const QStringList lines = recorder.lines();
        // Guards the indexing below: connected, error, disconnected and attempt take places 0 to
        // 3.
        ASSERT_GE(lines.size(), 4);
        EXPECT_TRUE(lines[1].startsWith(u"error:")) << qPrintable(lines[1]);
        EXPECT_TRUE(lines[1].contains(c.expected)) << qPrintable(lines[1]);
        EXPECT_TRUE(lines[2] == u"disconnected:parse error" || lines[2] == u"disconnected:transport error")
            << qPrintable(lines[2]);
        EXPECT_EQ(lines[3], u"attempt:1");
        // Counts every event, so neither the bad frame nor the marker may have reached the
        // callbacks.
        EXPECT_EQ(recorder.count(QStringLiteral("event:")), 0);
    } else {
        // The marker is sent after the frames under test, so once it is here anything they caused
        // has been recorded. Comparing the whole list then also rules out a stray error, a
        // disconnection or an extra event.
        ASSERT_FALSE(recorder.waitForEvent(QStringLiteral("Marker")).isNull());
        QStringList expected { QStringLiteral("connected") };
        if (c.outcome == Outcome::Delivered)
            expected.append(c.expected);
        expected.append(QStringLiteral("event:Marker:[]"));
        EXPECT_EQ(recorder.lines(), expected);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Frames, BadInputTest, testing::Values(
    Case { "NonJsonEventPayload", { text(u"42[\"BET\",not json]"_s) }, Outcome::Refused, u"Parse error"_s },
    Case { "TruncatedPacket", { text(u"42[\"BET\",{\"Seat\":"_s) }, Outcome::Refused, u"unexpected end"_s },
    Case { "UnknownEnginePacketType", { text(u"9hello"_s) }, Outcome::Refused, u"unknown Engine.IO"_s },
    Case { "UnknownSocketPacketType", { text(u"48[\"x\"]"_s) }, Outcome::Refused, u"unknown Socket.IO"_s },
    Case { "EmptyMessage", { text(QString()) }, Outcome::Refused, u"empty message"_s },
    Case { "EventWithoutName", { text(u"42[]"_s) }, Outcome::Refused, u"not a string"_s },
    Case { "ReservedEventName", { text(u"42[\"disconnect\"]"_s) }, Outcome::Refused, u"reserved"_s },
    Case { "JsonNested100000Deep", { repeated(u"42[\"Deep\","_s, u"["_s, 100000, QString(100000, u']') + u']') },
        Outcome::Refused, u"nested too deeply"_s },
    Case { "PayloadOverOneMegabyte", { repeated(u"42[\"Big\",\""_s, u"x"_s, 1100000, u"\"]"_s) },
        Outcome::Refused, u"larger than 1048576 bytes"_s },
    Case { "AckPackets", { text(u"43[1]"_s), text(u"4312[\"x\"]"_s) }, Outcome::Ignored, {} },
    Case { "BinaryEventWithItsAttachment",
        { text(u"451-[\"File\",{\"_placeholder\":true,\"num\":0}]"_s), binary(QByteArray("\x01\x02\x03", 3)) },
        Outcome::Ignored, {} },
    Case { "StrayBinaryMessage", { binary(QByteArray("42[\"BET\",{}]")) }, Outcome::Ignored, {} },
    Case { "NoopPongAndUpgradePackets", { text(u"6"_s), text(u"3"_s), text(u"5"_s) }, Outcome::Ignored, {} },
    Case { "OtherNamespace", { text(u"42/admin,[\"X\",1]"_s) }, Outcome::Ignored, {} },
    Case { "PayloadJustUnderOneMegabyte", { repeated(u"42[\"Big\",\""_s, u"x"_s, 1000000, u"\"]"_s) },
        Outcome::Delivered, u"event:Big:[\""_s + QString(1000000, u'x') + u"\"]"_s },
    Case { "JsonWithWhiteSpace", { text(u"42[ \"Spaced\" , { \"a\" : \"b c\" } ]"_s) },
        Outcome::Delivered, u"event:Spaced:[{\"a\":\"b c\"}]"_s }),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
// clang-format on
