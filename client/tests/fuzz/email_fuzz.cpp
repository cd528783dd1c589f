// The e-mail check of the account windows: whatever it accepts is one bare address, an
// at sign with something on both sides and no white space or control character around it.
#include "account/email_address.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString email = fuzz::text(data, size);
    if (!IsValidEmail(email))
        return 0;
    const qsizetype at = email.lastIndexOf(u'@');
    if (at <= 0 || at == email.size() - 1)
        fuzz::fail("an accepted address has nothing on one side of its at sign");
    if (email.front().isSpace() || email.back().isSpace())
        fuzz::fail("an accepted address has white space around it");
    for (const QChar c : email)
        if (c.unicode() < 0x20 && c != u'\t')
            fuzz::fail("an accepted address holds a control character");
    // An address with a display name around it is not one bare address.
    if (IsValidEmail(QStringLiteral("Name <") + email + u'>'))
        fuzz::fail("an address with a display name was accepted");
    return 0;
}
