/*
 * Turns JSON into the string that sendRaw() gets by pointer, which is valid only during the call.
 */
#include "contracts/request_sender.h"

void RequestSender::sendEmptyText(wire::RequestEvent event)
{
    const QString text = QStringLiteral("{}");
    sendRaw(event, &text);
}

void RequestSender::sendText(wire::RequestEvent event, const QByteArray &json)
{
    const QString text = QString::fromUtf8(json);
    sendRaw(event, &text);
}
