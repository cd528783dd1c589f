/*
 * Validates, compacts and quotes JSON text without building a document. The checker is a loop over
 * three states (value, key, after a value) that tracks nesting with a depth counter and one bit
 * per level, so deep input cannot exhaust the call stack. Its parsing steps share one cursor and
 * return false once they have recorded an error, which ends the scan. Compacting relies on that
 * check having passed and does no validation of its own.
 */
#include "net/json_scan.h"

#include <bitset>

namespace JsonScan {

namespace {

    bool isSpace(char16_t c)
    {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    }

    bool isDigit(char16_t c)
    {
        return c >= u'0' && c <= u'9';
    }

    bool isHex(char16_t c)
    {
        return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }

    /// One pass over the text; `p` moves forward, every step checks the end first.
    class Scanner
    {
    public:
        explicit Scanner(QStringView text)
            : p_(text.utf16())
            , end_(p_ + text.size())
        { }

        Result run()
        {
            skipSpace();
            Next next = Next::Value;
            for (;;) {
                // Tracing {"a":[1]}: Value opens the object, Key reads "a" and its colon, Value
                // opens the array, Value reads 1, then AfterValue closes first the array and then
                // the object, which brings the depth back to 0.
                switch (next) {
                case Next::Value:
                    if (!value(next))
                        return result();
                    break;
                case Next::Key:
                    if (!key())
                        return result();
                    next = Next::Value;
                    break;
                case Next::AfterValue:
                    skipSpace();
                    // Depth 0 after a value means the top-level value is complete, so only the end
                    // of the text may follow.
                    if (depth_ == 0) {
                        if (p_ != end_)
                            error("text after the JSON value");
                        return result();
                    }
                    if (take(u',')) {
                        // A comma must be followed by another item: [1,] fails in value() and
                        // {"a":1,} fails in string().
                        skipSpace();
                        next = inObject_[depth_] ? Next::Key : Next::Value;
                    } else if (take(inObject_[depth_] ? u'}' : u']')) {
                        --depth_;
                    } else {
                        error(p_ == end_ ? "unexpected end of JSON" : "expected ',' or a closing bracket");
                        return result();
                    }
                    break;
                }
            }
        }

    private:
        enum class Next { Value, Key, AfterValue };

        // Reads one value, or opens a container and says what comes next.
        bool value(Next &next)
        {
            if (p_ == end_)
                return error("unexpected end of JSON");
            const char16_t c = *p_;
            if (c == u'{' || c == u'[') {
                // Open containers use levels 1 to kMaxDepth, and inObject_ has kMaxDepth + 1 bits,
                // so this test must come before the increment below to keep the index in range.
                if (depth_ == kMaxDepth)
                    return error("JSON nested too deeply");
                ++p_;
                inObject_[++depth_] = c == u'{';
                skipSpace();
                if (take(c == u'{' ? u'}' : u']')) {
                    --depth_;
                    next = Next::AfterValue;
                } else {
                    next = c == u'{' ? Next::Key : Next::Value;
                }
                return true;
            }
            // Scalars finish in one step; when reading one fails, run() stops before it looks at
            // next.
            next = Next::AfterValue;
            if (c == u'"')
                return string();
            if (c == u'-' || isDigit(c))
                return number();
            if (c == u't')
                return literal(u"true");
            if (c == u'f')
                return literal(u"false");
            if (c == u'n')
                return literal(u"null");
            return error("unexpected character in JSON");
        }

        bool key()
        {
            if (!string())
                return false;
            skipSpace();
            if (!take(u':'))
                return error("expected ':' after a key");
            skipSpace();
            return true;
        }

        bool string()
        {
            if (!take(u'"'))
                return error("expected a string");
            while (p_ != end_) {
                const char16_t c = *p_++;
                if (c == u'"')
                    return true;
                if (c < 0x20)
                    return error("control character in a JSON string");
                if (c != u'\\')
                    continue;
                if (p_ == end_)
                    break;
                // Consuming the escaped character here keeps an escaped quote from ending the
                // string.
                const char16_t e = *p_++;
                if (e == u'u') {
                    // The end is tested before each digit is read, so a text cut off in mid-escape
                    // fails without reading past it.
                    for (int i = 0; i < 4; ++i)
                        if (p_ == end_ || !isHex(*p_++))
                            return error("bad \\u escape in a JSON string");
                } else if (e != u'"' && e != u'\\' && e != u'/' && e != u'b' && e != u'f' && e != u'n'
                    && e != u'r' && e != u't') {
                    return error("bad escape in a JSON string");
                }
            }
            return error("unterminated JSON string");
        }

        bool number()
        {
            take(u'-');
            // A leading 0 stands alone: for 01 the number ends after the 0, and the 1 is then
            // rejected in the AfterValue state.
            if (!take(u'0') && !digits())
                return error("bad JSON number");
            if (take(u'.') && !digits())
                return error("bad JSON number");
            if (take(u'e') || take(u'E')) {
                if (!take(u'+'))
                    take(u'-');
                if (!digits())
                    return error("bad JSON number");
            }
            return true;
        }

        // False when no digit was consumed, which is how 1. and 1e are refused.
        bool digits()
        {
            const char16_t *start = p_;
            while (p_ != end_ && isDigit(*p_))
                ++p_;
            return p_ != start;
        }

        bool literal(const char16_t *word)
        {
            // The end of the word is not checked here: truex passes this loop and fails in the
            // AfterValue state.
            for (; *word; ++word)
                if (!take(*word))
                    return error("bad JSON literal");
            return true;
        }

        bool take(char16_t c)
        {
            if (p_ != end_ && *p_ == c) {
                ++p_;
                return true;
            }
            return false;
        }

        void skipSpace()
        {
            const char16_t *start = p_;
            while (p_ != end_ && isSpace(*p_))
                ++p_;
            // Called only between tokens, so white space inside strings does not clear the flag.
            if (p_ != start)
                compact_ = false;
        }

        // Returns false so that a caller can record the error and fail in one statement. Only the
        // pointer is kept, and it leaves in the Result, so pass string literals.
        bool error(const char *what)
        {
            error_ = what;
            return false;
        }

        // The outcome so far: error_ is null when the value was complete.
        [[nodiscard]] Result result() const { return Result { error_, compact_ }; }

        const char16_t *p_;
        const char16_t *end_;
        int depth_ = 0;
        bool compact_ = true;
        const char *error_ = nullptr;
        // Whether each open container is an object; index 0 is the top level.
        std::bitset<kMaxDepth + 1> inObject_;
    };

} // namespace

Result check(QStringView text)
{
    return Scanner(text).run();
}

QString compact(QStringView valid)
{
    QString out;
    out.reserve(valid.size());
    bool inString = false;
    bool escaped = false;
    for (const QChar c : valid) {
        // Inside a string everything is copied, and escaped marks the character after a backslash:
        // in "a\\" the second backslash clears it, so the quote that follows does end the string.
        if (inString) {
            out.append(c);
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == u'"')
                inString = false;
        } else if (!isSpace(c.unicode())) {
            out.append(c);
            inString = c == u'"';
        }
    }
    return out;
}

void appendQuoted(QString &out, QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.append(u'"');
    // Characters that need no escape are gathered from runStart on and appended as one slice when
    // an escape or the end of the text is reached.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        out.append(text.sliced(runStart, i - runStart));
        runStart = i + 1;
        out.append(u'\\');
        switch (c) {
        case u'"':
        case u'\\':
            out.append(QChar(c));
            break;
        case u'\b':
            out.append(u'b');
            break;
        case u'\f':
            out.append(u'f');
            break;
        case u'\n':
            out.append(u'n');
            break;
        case u'\r':
            out.append(u'r');
            break;
        case u'\t':
            out.append(u't');
            break;
        default:
            out.append(u"u00");
            out.append(QChar(hex[c >> 4]));
            out.append(QChar(hex[c & 0xf]));
        }
    }
    out.append(text.sliced(runStart));
    out.append(u'"');
}

} // namespace JsonScan
