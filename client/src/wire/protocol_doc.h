#pragma once

#include <QString>

namespace wire {

/// The text of docs/protocol.md (Markdown), generated from the catalogue and the records:
/// every event with its direction, record and handler, every record's fields in order,
/// and our extensions. The same catalogue always gives the same text.
[[nodiscard]] QString protocolDocument();

} // namespace wire
