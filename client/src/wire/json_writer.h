#pragma once

#include "wire/field.h"

#include <QByteArray>
#include <QStringView>

namespace wire {

namespace detail {
    /// Appends @p text as a JSON string literal in UTF-8: quote, backslash and control
    /// characters escaped, everything else raw (a lone surrogate becomes U+FFFD).
    void appendJsonString(QByteArray &out, QStringView text);
    void appendValue(QByteArray &out, const Text &value);
    void appendValue(QByteArray &out, qint32 value);
    void appendValue(QByteArray &out, qint64 value);
    void appendValue(QByteArray &out, bool value);
    void appendValue(QByteArray &out, const Int32Array &value);
} // namespace detail

/// The compact JSON text (UTF-8) of @p record: one object, keys in field order, every field
/// written, an unfilled text or array as null.
template<Record T> [[nodiscard]] QByteArray writeRecord(const T &record)
{
    QByteArray out;
    out.reserve(2 + 24 * qsizetype(fieldCount<T>));
    out.append('{');
    bool first = true;
    forEachField<T>([&](const auto &field) {
        if (!first)
            out.append(',');
        first = false;
        // Keys are member names: identifiers that never need escaping.
        out.append('"').append(field.key.data(), qsizetype(field.key.size())).append("\":", 2);
        detail::appendValue(out, record.*(field.member));
    });
    out.append('}');
    return out;
}

} // namespace wire
