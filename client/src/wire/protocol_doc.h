#pragma once

#include <QString>

namespace wire {

/// The text of docs/protocol.md (Markdown), generated from the catalogue and the records:
/// every event with its direction, record and handler, every record's fields in order,
/// and our extensions. The same catalogue always gives the same text.
[[nodiscard]] QString protocolDocument();

/// The text of docs/protocol.json: the same catalogue as a list for programs (the server's
/// tests read it). "requests" and "received" hold one object per event in catalogue order
/// (its name, record, how the argument is sent, sender or owner and dispatch mode, and
/// whether it is ours); "records" maps each record named there to its fields in order, each
/// with its type and whether it is ours. The same catalogue always gives the same text.
[[nodiscard]] QString protocolList();

} // namespace wire
