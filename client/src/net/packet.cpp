/*
 * Splits incoming Socket.IO packets into header and JSON, decodes event data and builds outgoing
 * frames. The data view that parseHeader() yields is what EventDecoder::decode() takes, and that
 * validates the JSON before walking it by index. Both report malformed input as a fixed text and
 * success as null. The encoders write the leading Engine.IO message digit themselves, whereas the
 * parser expects it to be gone already.
 */
#include "net/packet.h"

#include "net/json_scan.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>

namespace Packet {

namespace {

    bool isDigit(QChar c)
    {
        return c >= u'0' && c <= u'9';
    }

    // Longer ids could not be told apart by a JavaScript peer either.
    constexpr int kMaxIdDigits = 15;

} // namespace

// The optional parts come in a fixed order: 51-/table,12["a"] gives BinaryEvent, 1 attachment,
// namespace /table, id 12 and data ["a"]. On failure out may be partly filled.
const char *parseHeader(QStringView text, Header &out)
{
    if (text.isEmpty())
        return "empty Socket.IO packet";
    const char16_t digit = text[0].unicode();
    if (digit < u'0' || digit > u'6')
        return "unknown Socket.IO packet type";
    out = Header {};
    out.type = Type(digit - u'0');
    qsizetype i = 1;
    const qsizetype n = text.size();

    if (out.type == Type::BinaryEvent || out.type == Type::BinaryAck) {
        const qsizetype start = i;
        // At most fifteen digits are read, so the count cannot overflow; a sixteenth is then found
        // where the dash must be and is refused.
        while (i < n && isDigit(text[i]) && i - start < kMaxIdDigits)
            out.attachments = out.attachments * 10 + (text[i++].unicode() - u'0');
        if (i == start || i == n || text[i] != u'-')
            return "malformed attachment count";
        ++i;
    }

    out.nsp = u"/";
    if (i < n && text[i] == u'/') {
        const qsizetype start = i;
        // The name runs to the comma, or to the end of the packet when there is none, as in
        // 0/table.
        while (i < n && text[i] != u',')
            ++i;
        out.nsp = text.sliced(start, i - start);
        if (i < n)
            ++i;
    }

    if (i < n && isDigit(text[i])) {
        const qsizetype start = i;
        out.ackId = 0;
        while (i < n && isDigit(text[i])) {
            if (i - start == kMaxIdDigits)
                return "acknowledgement id too long";
            out.ackId = out.ackId * 10 + (text[i++].unicode() - u'0');
        }
    }
    out.data = text.sliced(i);
    return nullptr;
}

bool isReservedEventName(QStringView name)
{
    static constexpr QStringView reserved[] = { u"connect", u"connect_error", u"disconnect", u"disconnecting",
        u"newListener", u"removeListener" };
    for (const QStringView r : reserved)
        if (name == r)
            return true;
    return false;
}

QString encodeEvent(QStringView nsp, QStringView name, const QString *text)
{
    QString frame;
    frame.reserve(8 + nsp.size() + name.size() + (text ? text->size() + text->size() / 8 : 0));
    frame.append(u"42");
    if (nsp != u"/") {
        frame.append(nsp);
        frame.append(u',');
    }
    frame.append(u'[');
    JsonScan::appendQuoted(frame, name);
    if (text) {
        frame.append(u',');
        JsonScan::appendQuoted(frame, *text);
    }
    frame.append(u']');
    return frame;
}

QString encodeControl(Type type, QStringView nsp)
{
    QString frame = QStringLiteral("4") + QChar(u'0' + int(type));
    if (nsp != u"/") {
        frame.append(nsp);
        frame.append(u',');
    }
    return frame;
}

const char *EventDecoder::decode(QStringView data, QString &name, QString &payload)
{
    const JsonScan::Result scan = JsonScan::check(data);
    if (scan.error)
        return scan.error;
    // Servers written in JavaScript send compact JSON; anything else is compacted once here
    // so that the payload text is the same whoever sent it.
    QString compacted;
    // May come to view compacted, which therefore has to live as long as this view is used.
    QStringView text = data;
    if (!scan.compact) {
        compacted = JsonScan::compact(data);
        text = compacted;
    }
    // Index 0 exists because check() refuses an empty text.
    if (text[0] != u'[')
        return "event data is not an array";
    if (text.size() < 3 || text[1] != u'"')
        return "event name is not a string";

    // The text is valid JSON, so the name's closing quote is there.
    qsizetype close = 2;
    bool escaped = false;
    while (text[close] != u'"') {
        if (text[close] == u'\\') {
            escaped = true;
            ++close;
        }
        ++close;
    }
    name = intern(text.sliced(1, close), escaped);
    if (isReservedEventName(name))
        return "reserved event name";

    // What follows the name is "]" or ",<arguments>]"; the payload is "[<arguments>]".
    const QStringView rest = text.sliced(close + 1);
    if (rest.size() == 1) {
        payload = QStringLiteral("[]");
    } else {
        // For ["a",1] rest is ,1] and the payload becomes [1]: the opening bracket takes the
        // comma's place.
        payload.resize(rest.size());
        QChar *out = payload.data();
        out[0] = u'[';
        std::copy(rest.begin() + 1, rest.end(), out + 1);
    }
    return nullptr;
}

QString EventDecoder::intern(QStringView quoted, bool escaped)
{
    if (escaped) {
        // Names with escapes are rare: decode them each time rather than cache them.
        const QByteArray doc = "[" + quoted.toUtf8() + "]";
        return QJsonDocument::fromJson(doc).array().at(0).toString();
    }
    const QStringView inner = quoted.sliced(1, quoted.size() - 2);
    // The hash gives a name its one slot. Names that share a slot replace each other, which costs
    // an allocation but cannot return the wrong name, as the text is compared.
    QString &slot = names_[qHash(inner) % names_.size()];
    if (slot != inner)
        slot = inner.toString();
    return slot;
}

} // namespace Packet
