#pragma once

#include "wire/field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace wire {

namespace detail {

    /// @brief One JSON value as a field conversion sees it; both readers (QJsonDocument and the
    /// flat reader) produce these, so the conversions and their messages are shared.
    struct WireValue
    {
        enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };
        Kind kind = Kind::Null;
        bool boolean = false;
        /// A number's value when it is whole and within int64 (2.0 and 1e3 are whole).
        std::optional<qint64> whole;
        double real = 0;
        QString text;
        QJsonArray array; ///< only from the QJsonDocument reader
    };

    [[nodiscard]] WireValue wireValue(const QJsonValue &value);

    /// The value for @p key in @p object: the key spelt exactly, otherwise the first key (in
    /// the object's order) equal to it when ASCII letter case is ignored; nothing when none.
    [[nodiscard]] std::optional<QJsonValue> findField(const QJsonObject &object, std::string_view key);

    // Each converts one JSON value into a field, or returns false with @p error set.
    bool convert(const WireValue &value, Text &out, std::string_view key, QString *error);
    bool convert(const WireValue &value, qint32 &out, std::string_view key, QString *error);
    bool convert(const WireValue &value, qint64 &out, std::string_view key, QString *error);
    bool convert(const WireValue &value, bool &out, std::string_view key, QString *error);
    bool convert(const WireValue &value, Int32Array &out, std::string_view key, QString *error);

    /// True when no two keys of @p T are equal ignoring ASCII case: otherwise one JSON key
    /// could fill either field.
    template<Record T> consteval bool keysDistinctIgnoringCase()
    {
        constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        std::string_view keys[fieldCount<T> + 1] {};
        std::size_t n = 0;
        forEachField<T>([&](const auto &field) { keys[n++] = field.key; });
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) {
                bool same = keys[i].size() == keys[j].size();
                for (std::size_t k = 0; same && k < keys[i].size(); ++k)
                    same = lower(keys[i][k]) == lower(keys[j][k]);
                if (same)
                    return false;
            }
        return true;
    }

} // namespace detail

/// Reads @p object into a @p T.
///
/// Each field takes the value of its key (exact, else ignoring ASCII letter case); keys that
/// name no field are ignored; a field without a key keeps its default (0, false, unfilled).
/// Conversions:
/// - text: a string as it is; a number as its decimal text (a whole number within int64 as
///   an integer, otherwise the shortest text that reads back as the same double); true and
///   false as "true" and "false"; null leaves it unfilled.
/// - int32, int64: a whole number in the field's range (2.0 and 1e3 are whole), or a text
///   of an optional minus and decimal digits whose value is in range.
/// - bool: true or false.
/// - int32 array: an array whose elements convert as int32; null leaves it absent.
/// Anything else fails the whole record: null, true/false, an object or an array for a
/// number; an object or an array for a text; a fraction or a value out of range for a
/// number; a text that is not a number for a number. On failure @p error (when given) says
/// which field and why, e.g. "field Seat: null is not a number".
template<Record T>
[[nodiscard]] std::optional<T> readRecord(const QJsonObject &object, QString *error = nullptr)
{
    static_assert(detail::keysDistinctIgnoringCase<T>(), "two fields of this record differ only in case");
    T record {};
    const bool ok = allFields<T>([&](const auto &field) {
        const std::optional<QJsonValue> value = detail::findField(object, field.key);
        return !value || detail::convert(detail::wireValue(*value), record.*(field.member), field.key, error);
    });
    if (!ok)
        return std::nullopt;
    return record;
}

} // namespace wire
