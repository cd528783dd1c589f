/*
 * Appends JSON text for single values to a byte array owned by the caller. Each appendValue
 * overload picks the JSON form for one field type; texts go through appendJsonString, and
 * integers, array elements included, through the qint64 overload. What the array already holds is
 * kept, and separators between fields are left to the caller.
 */
#include "wire/json_writer.h"

#include <charconv>

namespace wire::detail {

void appendJsonString(QByteArray &out, QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Worst case: six bytes ("\u001f") per UTF-16 unit, plus the quotes. Write into the
    // buffer directly and cut it to length at the end.
    const qsizetype start = out.size();
    out.resize(start + 2 + 6 * text.size());
    // Taken after the resize, which may move the buffer; nothing may resize out again until the
    // final truncate.
    char *p = out.data() + start;
    *p++ = '"';
    const char16_t *s = text.utf16();
    const char16_t *end = s + text.size();
    while (s < end) {
        const char32_t c = *s++;
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *p++ = char(c);
                continue;
            }
            *p++ = '\\';
            switch (c) {
            case '"':
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                break;
            case '\b':
                *p++ = 'b';
                break;
            case '\f':
                *p++ = 'f';
                break;
            case '\n':
                *p++ = 'n';
                break;
            case '\r':
                *p++ = 'r';
                break;
            case '\t':
                *p++ = 't';
                break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hex[c >> 4];
                *p++ = hex[c & 0xF];
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else {
            char32_t code = c;
            if (c >= 0xD800 && c <= 0xDFFF) {
                // Joins a high and a low surrogate and consumes both: D83D DE00 gives 0x1F600. The
                // end check keeps a high surrogate in last place from reading past the text. An
                // unpaired one consumes only itself, so the next unit is still written.
                if (c <= 0xDBFF && s < end && *s >= 0xDC00 && *s <= 0xDFFF)
                    code = 0x10000 + ((c - 0xD800) << 10) + (char32_t(*s++) - 0xDC00);
                else
                    code = 0xFFFD;
            }
            // Four bytes for a joined pair, three otherwise; the last two bytes are built the same
            // way for both.
            if (code >= 0x10000) {
                *p++ = char(0xF0 | (code >> 18));
                *p++ = char(0x80 | ((code >> 12) & 0x3F));
            } else {
                *p++ = char(0xE0 | (code >> 12));
            }
            *p++ = char(0x80 | ((code >> 6) & 0x3F));
            *p++ = char(0x80 | (code & 0x3F));
        }
    }
    *p++ = '"';
    // Measured from the start of the buffer, so the length includes what was there before this
    // call.
    out.truncate(p - out.constData());
}

void appendValue(QByteArray &out, const Text &value)
{
    // An unfilled text becomes null, while a filled but empty one becomes "".
    if (value)
        appendJsonString(out, *value);
    else
        out.append("null", 4);
}

void appendValue(QByteArray &out, qint64 value)
{
    // The longest value, INT64_MIN, takes 20 characters, so to_chars cannot run out of room; it
    // writes no terminator, hence the explicit length.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr - digits);
}

void appendValue(QByteArray &out, qint32 value)
{
    appendValue(out, qint64(value));
}

void appendValue(QByteArray &out, bool value)
{
    if (value)
        out.append("true", 4);
    else
        out.append("false", 5);
}

void appendValue(QByteArray &out, const Int32Array &value)
{
    // Absent gives null, whereas a present list without elements gives [].
    if (!value) {
        out.append("null", 4);
        return;
    }
    out.append('[');
    for (qsizetype i = 0; i < value->size(); ++i) {
        if (i > 0)
            out.append(',');
        appendValue(out, qint64(value->at(i)));
    }
    out.append(']');
}

} // namespace wire::detail
