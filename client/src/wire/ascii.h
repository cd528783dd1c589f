#pragma once

#include <QStringView>
#include <cstdint>
#include <string_view>

/// Character helpers shared by the readers and the password mask. Keys and field names are
/// ASCII, so letter case is folded for ASCII letters only.
namespace wire::detail {

[[nodiscard]] constexpr char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

/// The value of a hexadecimal digit, or -1.
[[nodiscard]] constexpr int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

/// @p a equals the Latin-1 @p b, exactly or (with @p ignoreCase) folding ASCII letters.
[[nodiscard]] constexpr bool sameKey(QStringView a, std::string_view b, bool ignoreCase)
{
    if (a.size() != qsizetype(b.size()))
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const auto y = char16_t(std::uint8_t(b[std::size_t(i)]));
        if (ignoreCase ? lowerAscii(x) != lowerAscii(y) : x != y)
            return false;
    }
    return true;
}

} // namespace wire::detail
