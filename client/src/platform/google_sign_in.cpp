/*
 * Turns a sign-in status into the text of its enumerator, or into its number when no enumerator
 * matches.
 */
#include "platform/google_sign_in.h"

QString googleStatusName(GoogleStatus status)
{
    // Without a default case, compilers that check enum switches can warn when a new status is not
    // handled here.
    switch (status) {
    case GoogleStatus::SuccessCached:
        return QStringLiteral("SuccessCached");
    case GoogleStatus::Success:
        return QStringLiteral("Success");
    case GoogleStatus::ApiNotConnected:
        return QStringLiteral("ApiNotConnected");
    case GoogleStatus::Canceled:
        return QStringLiteral("Canceled");
    case GoogleStatus::Interrupted:
        return QStringLiteral("Interrupted");
    case GoogleStatus::InvalidAccount:
        return QStringLiteral("InvalidAccount");
    case GoogleStatus::Timeout:
        return QStringLiteral("Timeout");
    case GoogleStatus::DeveloperError:
        return QStringLiteral("DeveloperError");
    case GoogleStatus::InternalError:
        return QStringLiteral("InternalError");
    case GoogleStatus::NetworkError:
        return QStringLiteral("NetworkError");
    case GoogleStatus::Error:
        return QStringLiteral("Error");
    }
    // Reached by a value cast from an unlisted code: 12 comes out as "12".
    return QString::number(int(status));
}
