// One text frame as the connection thread takes it: the Engine.IO digit, the Socket.IO
// header, the event's name and arguments, and the receive log line with its passwords
// masked. What the decoder hands on must be one compact JSON array that the main thread's
// reader can parse (numbers aside, see checkScanner), and no password or identity token of the arguments may
// reach the log.
#include "fuzz_support.h"
#include "net/json_scan.h"
#include "net/packet.h"
#include "wire/password_mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The values under keys the log must hide, found by a real parse.
void secretsIn(const QJsonValue &value, QStringList &out)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const auto &item : array)
            secretsIn(item, out);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key().toLower();
            if ((key == QLatin1String("password") || key == QLatin1String("idtoken")) && it->isString())
                out << it->toString();
            secretsIn(*it, out);
        }
    }
}

void checkLogLine(const QString &name, const QString &payload)
{
    const QString plain = QStringLiteral("[RECV] - Event: ") + name + QStringLiteral(", Data: ") + payload;
    const QString line = wire::recvLogLine(name, payload);
    QStringList secrets;
    secretsIn(QJsonDocument::fromJson(payload.toUtf8()).array(), secrets);
    for (const QString &secret : std::as_const(secrets)) {
        // Only a value that stands once, verbatim and without the mask's own stars, can be
        // looked for in the masked line without false alarms.
        if (secret.size() < 4 || secret.contains(u'*') || plain.count(secret) != 1)
            continue;
        if (line.contains(secret))
            fuzz::fail("a password reached the receive log");
    }
}

void checkScanner(QStringView text)
{
    const JsonScan::Result result = JsonScan::check(text);
    if (result.error)
        return;
    const QString compact = JsonScan::compact(text);
    const JsonScan::Result again = JsonScan::check(compact);
    if (again.error || !again.compact)
        fuzz::fail("the compact form of a valid text is not valid and compact");
    const QStringView trimmed = text.trimmed();
    if (!trimmed.isEmpty() && (trimmed.front() == u'[' || trimmed.front() == u'{')) {
        // A number beyond a double's range is valid JSON that QJsonDocument refuses: the
        // event still arrives and only its record fails to convert (logged), which beats
        // dropping the whole connection over one field.
        QJsonParseError error;
        QJsonDocument::fromJson(compact.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError && error.error != QJsonParseError::IllegalNumber)
            fuzz::fail("the scanner passed a text that QJsonDocument refuses");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString frame = fuzz::text(data, size);
    checkScanner(frame);
    if (frame.size() < 2 || frame.front() != u'4')
        return 0;
    Packet::Header header;
    if (Packet::parseHeader(QStringView(frame).mid(1), header))
        return 0;
    checkScanner(header.data);
    if (header.type != Packet::Type::Event)
        return 0;
    static Packet::EventDecoder decoder;
    QString name;
    QString payload;
    if (decoder.decode(header.data, name, payload))
        return 0;
    const JsonScan::Result scanned = JsonScan::check(payload);
    if (scanned.error || !scanned.compact || !payload.startsWith(u'['))
        fuzz::fail("a decoded event's arguments are not one compact JSON array");
    if (Packet::isReservedEventName(name))
        fuzz::fail("a reserved name was decoded as an event");
    checkLogLine(name, payload);
    return 0;
}
