#pragma once

#include "wire/json_reader.h"

#include <QStringView>
#include <array>

// The fast path of ConvertResponse. Nearly every payload is an object of plain values,
// alone or as the only element of an array; this reads those straight from the text, with
// the results the QJsonDocument path gives, and declines everything else (nested values,
// further elements, escaped keys, a field given twice, anything malformed) so that the
// QJsonDocument path decides, logs and words the failure.
namespace wire::detail {

/// @brief One plain value of a flat object, as a view into the text.
struct FlatValue
{
    enum class Kind : std::uint8_t { Absent, Null, True, False, Number, String };
    Kind kind = Kind::Absent;
    bool escaped = false; ///< a String holding escapes to decode
    QStringView text; ///< String: between the quotes
    std::optional<qint64> whole; ///< Number: its value when whole and within int64
    double real = 0; ///< Number
};

enum class FlatScan : std::uint8_t { Object, EmptyArray, NotFlat };

/// Scans @p text (trimmed) and puts the value of each of the @p count @p keys (matched as
/// readRecord matches them) in @p values; keys that name no field are checked and skipped.
[[nodiscard]] FlatScan scanFlat(
    QStringView text, const std::string_view *keys, std::size_t count, FlatValue *values);

/// The value as the QJsonDocument path would give it.
[[nodiscard]] WireValue wireValue(const FlatValue &value);

enum class FlatOutcome : std::uint8_t { Read, Failed, Empty, NotFlat };

template<Record T> constexpr std::array<std::string_view, fieldCount<T>> fieldKeys()
{
    std::array<std::string_view, fieldCount<T>> keys {};
    std::size_t i = 0;
    forEachField<T>([&](const auto &field) { keys[i++] = field.key; });
    return keys;
}

/// Reads the record from @p text (trimmed) into the std::optional<T> at @p out.
template<Record T> FlatOutcome readFlat(QStringView text, void *out, QString *error)
{
    static constexpr auto keys = fieldKeys<T>();
    std::array<FlatValue, keys.size()> values {};
    switch (scanFlat(text, keys.data(), keys.size(), values.data())) {
    case FlatScan::NotFlat:
        return FlatOutcome::NotFlat;
    case FlatScan::EmptyArray:
        return FlatOutcome::Empty;
    case FlatScan::Object:
        break;
    }
    T record {};
    std::size_t i = 0;
    const bool ok = allFields<T>([&](const auto &field) {
        const FlatValue &value = values[i++];
        return value.kind == FlatValue::Kind::Absent
            || convert(wireValue(value), record.*(field.member), field.key, error);
    });
    if (!ok)
        return FlatOutcome::Failed;
    *static_cast<std::optional<T> *>(out) = std::move(record);
    return FlatOutcome::Read;
}

} // namespace wire::detail
