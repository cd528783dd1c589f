/*
 * Turns a received JSON text into a record in up to two attempts: the flat reader first, if the
 * RecordReader has one, then QJsonDocument when that answers NotFlat. Nothing is returned, so a
 * caller sees a failure only through the log and the record behind @p out.
 */
#include "wire/convert_response.h"

#include "platform/log.h"
#include "wire/password_mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace wire::detail {

namespace {

    void logFailure(const QString &why, const QString &trimmed)
    {
        // The payload of "VerifyUser" carries a Password field: a failure must not log it.
        Log::error(QLatin1StringView("Failed to parse JSON: ") + why + QLatin1StringView("\nJSON: ")
            + maskPasswords(trimmed));
    }

} // namespace

void convertResponse(QStringView text, const RecordReader &reader, void *out)
{
    if (text.isEmpty()) {
        Log::error(QStringLiteral("SocketIOResponse JSON is empty!"));
        return;
    }
    const QStringView trimmedView = QStringView(text).trimmed();
    QString why;
    if (reader.fromFlat) {
        // NotFlat alone goes on to the slower path below. Failed is final: the text was read but a
        // field did not convert, so it is logged once and not parsed again.
        switch (reader.fromFlat(trimmedView, out, &why)) {
        case FlatOutcome::Read:
        case FlatOutcome::Empty:
            return;
        case FlatOutcome::Failed:
            logFailure(why, trimmedView.toString());
            return;
        case FlatOutcome::NotFlat:
            break;
        }
    }
    const QString trimmed = trimmedView.toString();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        logFailure(parseError.errorString(), trimmed);
        return;
    }
    QJsonObject object;
    // The parse has succeeded, so the first character of the trimmed text settles whether the
    // document is an array.
    if (trimmed.startsWith(QLatin1Char('['))) {
        const QJsonArray array = document.array();
        if (array.isEmpty())
            return;
        if (!array.first().isObject()) {
            logFailure(QStringLiteral("the first element is not an object"), trimmed);
            return;
        }
        object = array.first().toObject();
    } else {
        if (!document.isObject()) {
            logFailure(QStringLiteral("the JSON is not an object"), trimmed);
            return;
        }
        object = document.object();
    }
    if (!reader.fromObject(object, out, &why))
        logFailure(why, trimmed);
}

} // namespace wire::detail
