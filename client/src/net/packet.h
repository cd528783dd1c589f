#pragma once

#include <QString>
#include <QStringView>
#include <array>

/// The wire forms of Engine.IO 4 and Socket.IO 5 over WebSocket: one packet per message;
/// a text message is a digit (the Engine.IO type) and its data; an Engine.IO message's data
/// is a Socket.IO packet, itself a digit, an optional header and JSON.
namespace Packet {

enum class EngineType : char16_t {
    Open = u'0',
    Close = u'1',
    Ping = u'2',
    Pong = u'3',
    Message = u'4',
    Upgrade = u'5',
    Noop = u'6',
};

enum class Type {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

/// A Socket.IO packet split into its parts; the views point into the parsed text.
struct Header
{
    Type type = Type::Event;
    /// "/" when the packet names no namespace.
    QStringView nsp;
    /// -1 when the packet carries no acknowledgement id.
    qint64 ackId = -1;
    /// Binary frames that follow a binary packet.
    qint64 attachments = 0;
    /// The JSON text after the header; may be empty.
    QStringView data;
};

/// Splits a Socket.IO packet (the data of an Engine.IO message).
/// @return null on success, else a fixed description of what is malformed.
[[nodiscard]] const char *parseHeader(QStringView text, Header &out);

/// Names that Socket.IO keeps for itself: never sent, and refused when received.
[[nodiscard]] bool isReservedEventName(QStringView name);

/// The EVENT packet inside an Engine.IO message frame: 42[nsp,]["name"(,"text")].
[[nodiscard]] QString encodeEvent(QStringView nsp, QStringView name, const QString *text);

/// The CONNECT (40) or DISCONNECT (41) frame for @p nsp.
[[nodiscard]] QString encodeControl(Type type, QStringView nsp);

/// @brief Turns the JSON data of EVENT packets into the name and the argument list.
///
/// Keeps its buffers and a small table of recent names between events, so that a steady
/// stream of known events costs no allocation beyond what the receiver keeps.
class EventDecoder
{
public:
    /// @p data is the JSON after an EVENT header. On success @p name is the event's name and
    /// @p payload its remaining arguments as a compact JSON array.
    /// @return null on success, else a fixed description of what is wrong.
    [[nodiscard]] const char *decode(QStringView data, QString &name, QString &payload);

private:
    [[nodiscard]] QString intern(QStringView quoted, bool escaped);

    std::array<QString, 64> names_;
};

} // namespace Packet
