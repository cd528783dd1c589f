#pragma once

#include <QString>

/// True when the whole of @p email is one address (an addr-spec: local part, at sign,
/// domain) and nothing else: a display name, angle brackets, a group, a comment or
/// surrounding white space make it false.
///
/// The local part is a dot-atom or a quoted string; the domain is a dot-atom or an address
/// literal in square brackets. Letters beyond ASCII are accepted in atoms (internationalised
/// addresses); control characters never are.
[[nodiscard]] bool IsValidEmail(const QString &email);
