#pragma once

#include "wire/catalogue.h"
#include "wire/json_writer.h"

#include <QString>
#include <optional>
#include <type_traits>

namespace wire {

/// @brief One request as the link emits it: the event and its one JSON text argument.
struct Request
{
    RequestEvent event;
    /// The argument; empty only for "StartGame" sent without one.
    std::optional<QString> text;

    /// The event's wire name.
    [[nodiscard]] QString name() const
    {
        const std::string_view n = wire::name(event);
        return QString::fromLatin1(n.data(), qsizetype(n.size()));
    }
    friend bool operator==(const Request &, const Request &) = default;
};

/// The request that carries @p record; the event is the one the catalogue gives the record
/// (a record sent with several events, like EmptyObject, needs request<Event>(record)).
template<Record R> [[nodiscard]] Request request(const R &record)
{
    return { requestEventOf<R>(), QString::fromUtf8(writeRecord(record)) };
}

/// The request @p E carrying @p record.
template<RequestEvent E>
requires Record<RequestRecord<E>>
[[nodiscard]] Request request(const RequestRecord<E> &record)
{
    return { E, QString::fromUtf8(writeRecord(record)) };
}

/// The request @p E whose argument is the text "{}" ("PlayerDetails", "StartGame").
template<RequestEvent E>
requires std::is_same_v<RequestRecord<E>, EmptyText> || std::is_same_v<RequestRecord<E>,
    NoArgumentOrEmptyText>
[[nodiscard]] Request request()
{
    return { E, QStringLiteral("{}") };
}

/// "StartGame" with no argument at all, as the join button sends it.
[[nodiscard]] inline Request startGameWithoutArgument()
{
    return { RequestEvent::StartGame, std::nullopt };
}

} // namespace wire
