#pragma once

#include "contracts/request_sender.h"

#include <QList>
#include <optional>

/// @brief A RequestSender for tests: records every request in order.
class FakeRequestSender : public RequestSender
{
public:
    struct Request
    {
        QString name;
        std::optional<QString> text; ///< empty for an event sent without argument
        bool operator==(const Request &) const = default;
    };

    QList<Request> sent;

protected:
    void sendRaw(wire::RequestEvent event, const QString *text) override
    {
        const std::string_view name = wire::name(event);
        sent.append({ QString::fromLatin1(name.data(), qsizetype(name.size())),
            text ? std::optional<QString>(*text) : std::nullopt });
    }
};
