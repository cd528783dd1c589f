#pragma once

#include "wire/catalogue.h"
#include "wire/json_writer.h"

#include <QString>

/// @brief Where the subsystems' requests go. Fire-and-forget: nothing waits for a reply,
/// and without a connection a request is dropped.
///
/// The event's wire name comes from the catalogue; the record is written as the one JSON
/// text argument.
class RequestSender
{
public:
    virtual ~RequestSender() = default;

    /// Sends request @p E with its record as the one JSON text argument.
    template<wire::RequestEvent E> void send(const wire::RequestRecord<E> &record)
    {
        sendText(E, wire::writeRecord(record));
    }
    /// Sends the one request event that carries @p Record.
    template<typename Record> void send(const Record &record)
    {
        send<wire::requestEventOf<Record>()>(record);
    }
    /// Sends @p event with no argument at all.
    void sendWithoutArgument(wire::RequestEvent event) { sendRaw(event, nullptr); }
    /// Sends @p event with the text "{}" as its argument.
    void sendEmptyText(wire::RequestEvent event);

protected:
    /// @p text is the argument, or null for an event without one.
    virtual void sendRaw(wire::RequestEvent event, const QString *text) = 0;

private:
    void sendText(wire::RequestEvent event, const QByteArray &json);
};
