#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class LogBatch;

namespace wire {

/// @p payload with the value of every Password and IdToken key (any letter case) replaced by
/// asterisks, wherever the key stands: nested objects, arrays, and JSON texts carried inside
/// strings.
///
/// It works on the raw text, without parsing, so a payload that is not JSON is masked too:
/// a key is the word password or idtoken (letters possibly written as \u escapes) followed by optional
/// quotes and white space and a colon or an equals sign. A string value keeps its quotes
/// ("********"), any other value becomes ******** whole; a value whose end cannot be found
/// is masked to the end of the text. A payload without such a key is returned as it is.
[[nodiscard]] QString maskPasswords(const QString &payload);
/// As maskPasswords, but nothing when there is nothing to mask, so that the caller can go on
/// using its own text without a copy.
[[nodiscard]] std::optional<QString> maskedPasswords(QStringView payload);

/// "[RECV] - Event: " + @p name + ", Data: " + the masked @p payload.
[[nodiscard]] QString recvLogLine(const QString &name, const QString &payload);

/// Adds recvLogLine(@p name, @p payload) to @p lines; an unmasked line is written from the
/// two views without building it.
void logReceived(LogBatch &lines, QStringView name, QStringView payload);

/// False for the keep-alive, which is received without a log line; true for every other
/// name, listed or not.
[[nodiscard]] bool logsOnReceipt(QStringView name);

} // namespace wire
