#pragma once

#include <QString>
#include <QStringView>

/// Just enough JSON for the connection thread: check a text without building a document,
/// strip its white space, quote a string. Records are read on the main thread.
namespace JsonScan {

/// QJsonDocument refuses documents nested deeper than this; the scanner uses the same
/// bound so that whatever it passes on can also be read as records.
inline constexpr int kMaxDepth = 1024;

struct Result
{
    /// Null when the text is one well-formed JSON value; otherwise a fixed description.
    const char *error = nullptr;
    /// False when the text holds white space outside strings.
    bool compact = true;
};

/// Checks that @p text is exactly one JSON value (white space around it allowed), nested at
/// most kMaxDepth deep. Runs in one pass without recursion or allocation.
[[nodiscard]] Result check(QStringView text);

/// @p valid without the white space outside its strings. @p valid must pass check().
[[nodiscard]] QString compact(QStringView valid);

/// Appends @p text to @p out as a JSON string literal; non-ASCII stays as it is.
void appendQuoted(QString &out, QStringView text);

} // namespace JsonScan
