#include "account/email_address.h"

namespace {

bool isAtext(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    if (c >= 0x80)
        return !QChar(c).isSpace() && QChar(c).category() != QChar::Other_Control;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(QChar(c));
}

// Atoms separated by single dots, none of them empty.
bool isDotAtom(QStringView text)
{
    if (text.isEmpty())
        return false;
    bool atomStart = true;
    for (const QChar c : text) {
        if (c == u'.') {
            if (atomStart)
                return false;
            atomStart = true;
            continue;
        }
        if (!isAtext(c.unicode()))
            return false;
        atomStart = false;
    }
    return !atomStart;
}

// A quoted string: printable characters and spaces between the quotes, with backslash
// escapes of any printable character.
bool isQuotedString(QStringView text)
{
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
        return false;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\') {
            ++i;
            if (i >= text.size() - 1 || text[i].unicode() < 0x20 || text[i].unicode() == 0x7f)
                return false;
            continue;
        }
        if (c == u'"' || (c < 0x20 && c != u'\t') || c == 0x7f)
            return false;
    }
    return true;
}

bool isDomainLiteral(QStringView text)
{
    if (text.size() < 3 || text.front() != u'[' || text.back() != u']')
        return false;
    for (const QChar c : text.mid(1, text.size() - 2)) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == 0x7f || u == u'[' || u == u']' || u == u'\\')
            return false;
    }
    return true;
}

} // namespace

bool IsValidEmail(const QString &email)
{
    // The local part may be quoted and hold at signs; the domain never does, so the address
    // splits at its last at sign.
    const qsizetype at = email.lastIndexOf(u'@');
    if (at <= 0 || at == email.size() - 1)
        return false;
    const QStringView local = QStringView(email).left(at);
    const QStringView domain = QStringView(email).mid(at + 1);
    return (isDotAtom(local) || isQuotedString(local)) && (isDotAtom(domain) || isDomainLiteral(domain));
}
