#include "wire/password_mask.h"

#include "platform/log.h"
#include "wire/ascii.h"
#include "wire/received_event_index.h"

#include <optional>

namespace wire {

using detail::hexValue;

namespace {

    constexpr QLatin1StringView kAsterisks("********");
    constexpr int kMaxLevel = 12; // JSON inside a string inside a string..., deeper is masked to the end

    bool isSpace(char16_t c)
    {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    }

    /// The raw text, read as UTF-16 code units.
    class Scanner
    {
    public:
        explicit Scanner(QStringView text)
            : s_(reinterpret_cast<const char16_t *>(text.utf16()))
            , n_(text.size())
        { }

        [[nodiscard]] qsizetype size() const { return n_; }
        [[nodiscard]] char16_t at(qsizetype i) const { return i < n_ ? s_[i] : u'\0'; }

        /// The end of a masked key ("password" or "idtoken") written from @p i, or -1.
        [[nodiscard]] qsizetype matchKey(qsizetype i) const
        {
            for (const std::u16string_view word :
                { std::u16string_view(u"password"), std::u16string_view(u"idtoken") })
                if (const qsizetype end = matchWord(i, word); end >= 0)
                    return end;
            return -1;
        }

        /// The end of @p word (lower case) written from @p i, or -1. Each letter is either the
        /// letter in any case or an escape of it: backslashes, 'u' and four hex digits.
        [[nodiscard]] qsizetype matchWord(qsizetype i, std::u16string_view word) const
        {
            for (const char16_t letter : word) {
                const char16_t c = at(i);
                if ((c | 0x20) == letter) {
                    ++i;
                    continue;
                }
                if (c != u'\\')
                    return -1;
                while (at(i) == u'\\')
                    ++i;
                if (at(i) != u'u')
                    return -1;
                int value = 0;
                for (int k = 1; k <= 4; ++k) {
                    const int h = hexValue(at(i + k));
                    if (h < 0)
                        return -1;
                    value = value * 16 + h;
                }
                if ((value | 0x20) != letter)
                    return -1;
                i += 5;
            }
            return i;
        }

        /// The number of backslashes just before @p i, not looking before @p from.
        [[nodiscard]] int runBefore(qsizetype i, qsizetype from) const
        {
            int run = 0;
            while (i - 1 - run >= from && s_[i - 1 - run] == u'\\')
                ++run;
            return run;
        }

        /// True when a quote preceded by @p run backslashes delimits a string at @p level: the
        /// text at level L sits inside L enclosing strings, each of which doubled its backslashes
        /// and escaped its quotes.
        [[nodiscard]] static bool delimits(int run, int level)
        {
            return run % (2 << level) == (1 << level) - 1;
        }

        /// The end of the string whose opening quote (@p quote) is at @p open, at @p level; -1
        /// when it never closes.
        [[nodiscard]] qsizetype stringEnd(qsizetype open, char16_t quote, int level) const
        {
            for (qsizetype i = open + 1; i < n_; ++i)
                if (s_[i] == quote && delimits(runBefore(i, open + 1), level))
                    return i + 1;
            return -1;
        }

        /// The end of the object or array opening at @p open, its strings at @p level; -1 when
        /// it never closes.
        [[nodiscard]] qsizetype bracketsEnd(qsizetype open, int level) const
        {
            int depth = 0;
            bool inString = false;
            for (qsizetype i = open; i < n_; ++i) {
                const char16_t c = s_[i];
                if (c == u'"') {
                    if (delimits(runBefore(i, open), level))
                        inString = !inString;
                } else if (!inString && (c == u'{' || c == u'[')) {
                    ++depth;
                } else if (!inString && (c == u'}' || c == u']')) {
                    if (--depth == 0)
                        return i + 1;
                }
            }
            return -1;
        }

    private:
        const char16_t *s_;
        qsizetype n_;
    };

    /// log2(run + 1) when run + 1 is a power of two (the run that opens a string at that
    /// level), else nothing.
    std::optional<int> levelOfRun(int run)
    {
        for (int level = 0; level <= kMaxLevel; ++level)
            if (run == (1 << level) - 1)
                return level;
        return std::nullopt;
    }

    struct Masked
    {
        qsizetype end; ///< where the value ends (the text's size when it never does)
        QString replacement;
    };

    /// The value that starts at @p v, masked. @p keyLevel is the string level of the key, which
    /// is also the level of the strings inside an object or array value.
    Masked maskValue(const Scanner &text, qsizetype v, int keyLevel)
    {
        const qsizetype n = text.size();
        const char16_t c = text.at(v);
        if (c == u'"' || c == u'\'' || c == u'\\') {
            qsizetype quoteAt = v;
            while (text.at(quoteAt) == u'\\')
                ++quoteAt;
            const char16_t quote = text.at(quoteAt);
            const auto level = levelOfRun(int(quoteAt - v));
            if ((quote == u'"' || quote == u'\'') && level) {
                const QString delimiter = QString(quoteAt - v, QLatin1Char('\\')) + QChar(quote);
                const qsizetype end = text.stringEnd(quoteAt, quote, *level);
                if (end >= 0)
                    return { end, delimiter + kAsterisks + delimiter };
                return { n, delimiter + kAsterisks };
            }
            return { n, kAsterisks };
        }
        if (c == u'{' || c == u'[') {
            const qsizetype end = text.bracketsEnd(v, keyLevel);
            return { end >= 0 ? end : n, kAsterisks };
        }
        qsizetype end = v;
        while (end < n) {
            const char16_t d = text.at(end);
            if (d == u',' || d == u'}' || d == u']' || d == u'\r' || d == u'\n' || d == u'&' || d == u';')
                break;
            ++end;
        }
        return { end, kAsterisks };
    }

} // namespace

std::optional<QString> maskedPasswords(QStringView payload)
{
    const Scanner text(payload);
    const qsizetype n = text.size();
    QString out;
    bool masked = false;
    qsizetype copied = 0; // payload[0, copied) is in out already
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = text.at(i);
        // A run of backslashes is tried once, from its start, so that a long run costs
        // linear time.
        const bool candidate
            = (c | 0x20) == u'p' || (c | 0x20) == u'i' || (c == u'\\' && (i == 0 || text.at(i - 1) != u'\\'));
        if (!candidate) {
            ++i;
            continue;
        }
        const qsizetype wordEnd = text.matchKey(i);
        if (wordEnd < 0) {
            ++i;
            continue;
        }
        // After the key: its closing quote (escaped when the JSON sits inside a string),
        // white space, then the separator.
        qsizetype k = wordEnd;
        int keyLevel = 0;
        while (k < n) {
            const char16_t d = text.at(k);
            if (d == u'"' || d == u'\'') {
                keyLevel = levelOfRun(text.runBefore(k, wordEnd)).value_or(0);
            } else if (d != u'\\' && !isSpace(d)) {
                break;
            }
            ++k;
        }
        if (text.at(k) != u':' && text.at(k) != u'=') {
            i = wordEnd;
            continue;
        }
        ++k;
        while (k < n && isSpace(text.at(k)))
            ++k;
        if (k == n)
            break;
        const Masked value = maskValue(text, k, keyLevel);
        out.append(payload.mid(copied, k - copied));
        out.append(value.replacement);
        masked = true;
        copied = value.end;
        i = value.end;
    }
    if (!masked)
        return std::nullopt;
    out.append(payload.mid(copied));
    return out;
}

QString maskPasswords(const QString &payload)
{
    std::optional<QString> masked = maskedPasswords(payload);
    return masked ? *std::move(masked) : payload;
}

QString recvLogLine(const QString &name, const QString &payload)
{
    return QLatin1StringView("[RECV] - Event: ") + name + QLatin1StringView(", Data: ")
        + maskPasswords(payload);
}

void logReceived(LogBatch &lines, QStringView name, QStringView payload)
{
    const std::optional<QString> masked = maskedPasswords(payload);
    lines.add({ u"[RECV] - Event: ", name, u", Data: ", masked ? QStringView(*masked) : payload });
}

bool logsOnReceipt(QStringView name)
{
    const auto event = ReceivedEventIndex::find(name);
    return !event || info(*event).mode != DispatchMode::silent;
}

} // namespace wire
