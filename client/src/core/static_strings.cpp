/*
 * Keeps BASE_URL ready for appending paths: "base" is stored as "base/", "base/" unchanged.
 */
#include "core/static_strings.h"

#include "platform/log.h"

void StaticStrings::SetBaseURL(const QString &url)
{
    if (url.isEmpty()) {
        Log::error(QStringLiteral("Base URL cannot be null or empty"));
        return;
    }
    BASE_URL = url.endsWith(u'/') ? url : url + u'/';
}
