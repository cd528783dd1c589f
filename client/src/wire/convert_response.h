#pragma once

#include "wire/flat_reader.h"
#include "wire/json_reader.h"

#include <QString>
#include <optional>

namespace wire {

namespace detail {

    /// @brief How ConvertResponse reads one record type: from a QJsonObject, and (optionally)
    /// straight from a flat text; both write a std::optional<T> behind @p out.
    struct RecordReader
    {
        bool (*fromObject)(const QJsonObject &object, void *out, QString *error);
        FlatOutcome (*fromFlat)(QStringView text, void *out, QString *error);
    };

    /// The steps of ConvertResponse around the record readers: empty text, trimming, array or
    /// object, and the error log.
    void convertResponse(QStringView text, const RecordReader &reader, void *out);

    template<Record T> bool readObjectInto(const QJsonObject &object, void *out, QString *error)
    {
        auto &result = *static_cast<std::optional<T> *>(out);
        result = readRecord<T>(object, error);
        return result.has_value();
    }

    /// ConvertResponse through QJsonDocument alone: the reference that the flat reader must
    /// agree with.
    template<Record T> [[nodiscard]] std::optional<T> convertResponseWithQJson(const QString &text)
    {
        std::optional<T> result;
        convertResponse(text, { &readObjectInto<T>, nullptr }, &result);
        return result;
    }

} // namespace detail

/// Converts the payload of a received event into its record.
///
/// An empty text logs the error "SocketIOResponse JSON is empty!". Otherwise the text,
/// trimmed, is either an array (its first element is the record, an empty array gives no
/// record and logs nothing, further elements are ignored) or one object. Any failure (not
/// JSON, a first element that is not an object, a field that does not convert: see
/// readRecord) logs the error "Failed to parse JSON: " + why + "\nJSON: " + the trimmed
/// text, with every password masked, and gives no record.
template<Record T> [[nodiscard]] std::optional<T> ConvertResponse(QStringView text)
{
    std::optional<T> result;
    detail::convertResponse(text, { &detail::readObjectInto<T>, &detail::readFlat<T> }, &result);
    return result;
}
template<Record T> [[nodiscard]] std::optional<T> ConvertResponse(const QString &text)
{
    return ConvertResponse<T>(QStringView(text));
}

} // namespace wire
