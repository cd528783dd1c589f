/*
 * Reads a JSON text that is one object of plain values, or an array holding just that object,
 * directly from its UTF-16 units without building a document tree. scanFlat drives a Scanner over
 * the text, object() stores each wanted value in the slot with its key's index, and wireValue then
 * turns a slot into a value that owns its text. Malformed or merely unusual input gives NotFlat,
 * which carries no error message. String slots are views into the scanned text, so that text must
 * outlive them until wireValue has run.
 */
#include "wire/flat_reader.h"

#include "wire/ascii.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace wire::detail {

namespace {

    bool isDigit(char16_t c)
    {
        return c >= u'0' && c <= u'9';
    }

    bool isHighSurrogate(char16_t c)
    {
        return c >= 0xD800 && c <= 0xDBFF;
    }

    bool isLowSurrogate(char16_t c)
    {
        return c >= 0xDC00 && c <= 0xDFFF;
    }

    // A forward-only cursor over the text. When string() or number() returns false the cursor may
    // be left in the middle of a token, so the scan has to be given up; eat() and literal() move
    // only on success.
    class Scanner
    {
    public:
        explicit Scanner(QStringView text)
            : p_(text.utf16())
            , end_(text.utf16() + text.size())
        { }

        [[nodiscard]] bool atEnd() const { return p_ == end_; }
        // The NUL returned at the end matches no character of the grammar, so eat() and the digit
        // loops stop there without a bounds check of their own. atEnd() compares pointers instead,
        // so a NUL inside the text is not taken for its end.
        [[nodiscard]] char16_t peek() const { return p_ < end_ ? *p_ : u'\0'; }

        bool eat(char16_t c)
        {
            if (peek() != c)
                return false;
            ++p_;
            return true;
        }

        void skipSpace()
        {
            // Exactly the four characters JSON counts as whitespace; other Unicode spaces make the
            // scan fail.
            while (p_ < end_ && (*p_ == u' ' || *p_ == u'\t' || *p_ == u'\n' || *p_ == u'\r'))
                ++p_;
        }

        /// A string from its opening quote: @p content is between the quotes.
        bool string(QStringView &content, bool &escaped)
        {
            if (!eat(u'"'))
                return false;
            const char16_t *start = p_;
            escaped = false;
            while (p_ < end_) {
                const char16_t c = *p_;
                if (c == u'"') {
                    content = QStringView(start, p_);
                    ++p_;
                    return true;
                }
                if (c < 0x20)
                    return false;
                if (c == u'\\') {
                    // Escapes are only checked and flagged here, and @p content keeps them as
                    // written. decode() resolves them later, for the values that are really
                    // wanted.
                    escaped = true;
                    if (++p_ == end_)
                        return false;
                    switch (*p_) {
                    case u'"':
                    case u'\\':
                    case u'/':
                    case u'b':
                    case u'f':
                    case u'n':
                    case u'r':
                    case u't':
                        ++p_;
                        continue;
                    case u'u': {
                        if (end_ - p_ < 5)
                            return false;
                        int code = 0;
                        for (int k = 1; k <= 4; ++k) {
                            const int h = hexValue(p_[k]);
                            if (h < 0)
                                return false;
                            code = code * 16 + h;
                        }
                        // Escaped surrogates are rare: QJsonDocument pairs them up.
                        if (code >= 0xD800 && code <= 0xDFFF)
                            return false;
                        p_ += 5;
                        continue;
                    }
                    default:
                        return false;
                    }
                }
                if (isHighSurrogate(c)) {
                    // Only a whole pair survives the UTF-8 round trip of the other path.
                    if (p_ + 1 == end_ || !isLowSurrogate(p_[1]))
                        return false;
                    p_ += 2;
                    continue;
                }
                // The low half of a proper pair was skipped together with its high half, so one
                // met here stands alone.
                if (isLowSurrogate(c))
                    return false;
                ++p_;
            }
            return false;
        }

        /// A number by the strict JSON grammar, with the value QJsonDocument would keep.
        bool number(FlatValue &value)
        {
            // The start is kept because the grammar is checked first, and the conversions then
            // read the token again from here to the cursor.
            const char16_t *start = p_;
            eat(u'-');
            // A leading zero must stand alone before the point or exponent: 0, -0 and 0.5 pass, 01
            // does not.
            if (eat(u'0')) {
                if (isDigit(peek()))
                    return false;
            } else if (isDigit(peek())) {
                while (isDigit(peek()))
                    ++p_;
            } else {
                // object() sends every value it does not recognise here, so this also turns away
                // nested objects and arrays, besides a lone minus sign.
                return false;
            }
            bool integer = true;
            if (eat(u'.')) {
                integer = false;
                if (!isDigit(peek()))
                    return false;
                while (isDigit(peek()))
                    ++p_;
            }
            if (eat(u'e') || eat(u'E')) {
                integer = false;
                if (!eat(u'+'))
                    eat(u'-');
                if (!isDigit(peek()))
                    return false;
                while (isDigit(peek()))
                    ++p_;
            }
            value.kind = FlatValue::Kind::Number;
            // 12 is taken by integerValue; 1.0, 1e3 and integers too large for int64 go to
            // realValue.
            return (integer && integerValue(start, value)) || realValue(start, value);
        }

        // What follows the word is not checked here: in "truex" the x is refused by object(),
        // which expects a comma or a closing brace next.
        bool literal(std::u16string_view word)
        {
            if (std::size_t(end_ - p_) < word.size() || std::u16string_view(p_, word.size()) != word)
                return false;
            p_ += word.size();
            return true;
        }

    private:
        /// Digits that fit in int64 (otherwise the number is read as a double, as QJsonDocument does).
        bool integerValue(const char16_t *start, FlatValue &value) const
        {
            const bool negative = *start == u'-';
            qint64 n = 0; // accumulated downwards so that INT64_MIN fits
            for (const char16_t *q = start + (negative ? 1 : 0); q < p_; ++q) {
                const int digit = *q - u'0';
                // Tests before multiplying, as signed overflow would be undefined. With n at
                // -922337203685477580, a last digit 8 gives a limit of -922337203685477580 and
                // passes, reaching INT64_MIN exactly; a 9 gives -922337203685477579 and is
                // refused.
                if (n < (std::numeric_limits<qint64>::min() + digit) / 10)
                    return false;
                n = n * 10 - digit;
            }
            if (!negative) {
                // 9223372036854775808 without a sign ends up here: INT64_MIN has no positive
                // counterpart, so negating it would overflow.
                if (n == std::numeric_limits<qint64>::min())
                    return false;
                n = -n;
            }
            value.whole = n;
            // Above 2^53 the double may be rounded, while whole stays exact.
            value.real = double(n);
            return true;
        }

        bool realValue(const char16_t *start, FlatValue &value) const
        {
            // std::from_chars needs char input, and number() has let through only digits, signs, a
            // point and an exponent letter, so narrowing loses nothing. Tokens of 64 characters or
            // more do not fit and are declined.
            char ascii[64];
            const auto length = std::size_t(p_ - start);
            if (length >= sizeof ascii)
                return false;
            bool nonZero = false; // a digit other than 0 before the exponent
            bool mantissa = true;
            for (std::size_t i = 0; i < length; ++i) {
                ascii[i] = char(start[i]);
                // Exponent digits must not count: 0e5 is a true zero and is kept, whereas a zero
                // result from 1e-400 would be underflow.
                if (ascii[i] == 'e' || ascii[i] == 'E')
                    mantissa = false;
                else if (mantissa && ascii[i] >= '1' && ascii[i] <= '9')
                    nonZero = true;
            }
            double d = 0;
            const auto result = std::from_chars(ascii, ascii + length, d);
            if (result.ec != std::errc() || result.ptr != ascii + length || !std::isfinite(d))
                return false;
            // How QJsonDocument treats underflow is its own business: leave it to it.
            if ((d == 0 && nonZero) || std::fpclassify(d) == FP_SUBNORMAL)
                return false;
            value.real = d;
            // The bounds are -2^63, which int64 can hold, and 2^63, which it cannot; casting a
            // value outside them is undefined. 1e3 sets whole to 1000, while 1.5 leaves whole
            // untouched.
            if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && std::trunc(d) == d)
                value.whole = qint64(d);
            return true;
        }

        // The next unit to read and one past the last; p_ does not go beyond end_.
        const char16_t *p_;
        const char16_t *end_;
    };

    /// The field @p key names (exactly, else ignoring ASCII case), or @p count for none.
    std::size_t fieldOf(QStringView key, const std::string_view *keys, std::size_t count)
    {
        // The exact pass covers all keys before case is ignored, so with the keys "ID" and "id"
        // the text "id" finds the second, not the first.
        for (const bool ignoreCase : { false, true })
            for (std::size_t i = 0; i < count; ++i)
                if (sameKey(key, keys[i], ignoreCase))
                    return i;
        return count;
    }

    // Reads one object from its opening brace. Every slot must be Absent on entry, as that is how
    // a repeated field is noticed. On false some slots may already be filled, so the caller must
    // not use them.
    bool object(Scanner &in, const std::string_view *keys, std::size_t count, FlatValue *values)
    {
        if (!in.eat(u'{'))
            return false;
        in.skipSpace();
        if (in.eat(u'}'))
            return true;
        for (;;) {
            QStringView key;
            bool keyEscaped = false;
            // Keys are compared as written, so an escaped spelling of a wanted key would pass for
            // an unknown one and its value would be lost.
            if (!in.string(key, keyEscaped) || keyEscaped)
                return false;
            in.skipSpace();
            if (!in.eat(u':'))
                return false;
            in.skipSpace();
            FlatValue value;
            switch (in.peek()) {
            case u'"':
                value.kind = FlatValue::Kind::String;
                if (!in.string(value.text, value.escaped))
                    return false;
                break;
            case u't':
                value.kind = FlatValue::Kind::True;
                if (!in.literal(u"true"))
                    return false;
                break;
            case u'f':
                value.kind = FlatValue::Kind::False;
                if (!in.literal(u"false"))
                    return false;
                break;
            case u'n':
                value.kind = FlatValue::Kind::Null;
                if (!in.literal(u"null"))
                    return false;
                break;
            default:
                if (!in.number(value))
                    return false;
            }
            // The value of an unknown key has been checked against the grammar like any other and
            // is then dropped.
            const std::size_t field = fieldOf(key, keys, count);
            if (field < count) {
                // A field given twice (or as two case variants): QJsonDocument decides.
                if (values[field].kind != FlatValue::Kind::Absent)
                    return false;
                values[field] = value;
            }
            in.skipSpace();
            if (in.eat(u'}'))
                return true;
            if (!in.eat(u','))
                return false;
            // The next round demands a key, so a trailing comma as in {"a":1,} fails there.
            in.skipSpace();
        }
    }

    // Resolves the escapes of a string that Scanner::string has accepted. It relies on that check:
    // the units after a backslash are read without testing for the end or for bad hex digits.
    QString decode(QStringView escaped)
    {
        QString out;
        // An escape is longer than the one unit it stands for, so the result cannot outgrow this.
        out.reserve(escaped.size());
        for (qsizetype i = 0; i < escaped.size(); ++i) {
            const char16_t c = escaped[i].unicode();
            if (c != u'\\') {
                out.append(QChar(c));
                continue;
            }
            const char16_t e = escaped[++i].unicode();
            switch (e) {
            case u'b':
                out.append(QChar(u'\b'));
                break;
            case u'f':
                out.append(QChar(u'\f'));
                break;
            case u'n':
                out.append(QChar(u'\n'));
                break;
            case u'r':
                out.append(QChar(u'\r'));
                break;
            case u't':
                out.append(QChar(u'\t'));
                break;
            case u'u': {
                int code = 0;
                for (int k = 1; k <= 4; ++k)
                    code = code * 16 + hexValue(escaped[i + k].unicode());
                // Four hex digits reach at most 0xFFFF and surrogates were refused during the
                // scan, so one QChar holds the whole character.
                out.append(QChar(char16_t(code)));
                // Stops on the last hex digit; the loop's own increment then steps past it.
                i += 4;
                break;
            }
            default: // '"', '\\', '/'
                out.append(QChar(e));
            }
        }
        return out;
    }

} // namespace

// Expects text without leading whitespace, as convertResponse passes it: the first unit must be
// '[' or '{'. The slots in @p values are meaningful only when the result is Object.
FlatScan scanFlat(QStringView text, const std::string_view *keys, std::size_t count, FlatValue *values)
{
    Scanner in(text);
    const bool array = in.eat(u'[');
    if (array) {
        in.skipSpace();
        if (in.eat(u']')) {
            in.skipSpace();
            return in.atEnd() ? FlatScan::EmptyArray : FlatScan::NotFlat;
        }
    }
    if (!object(in, keys, count, values))
        return FlatScan::NotFlat;
    in.skipSpace();
    if (array && !in.eat(u']'))
        return FlatScan::NotFlat; // further elements, or a broken array
    in.skipSpace();
    // Anything left after the closing bracket or brace means the text is not a single JSON value.
    return in.atEnd() ? FlatScan::Object : FlatScan::NotFlat;
}

// Makes a value that no longer depends on the scanned text. A missing field and a null one both
// give the default WireValue, so they cannot be told apart afterwards.
WireValue wireValue(const FlatValue &value)
{
    WireValue out;
    switch (value.kind) {
    case FlatValue::Kind::Absent:
    case FlatValue::Kind::Null:
        break;
    case FlatValue::Kind::True:
    case FlatValue::Kind::False:
        out.kind = WireValue::Kind::Bool;
        out.boolean = value.kind == FlatValue::Kind::True;
        break;
    case FlatValue::Kind::Number:
        out.kind = WireValue::Kind::Number;
        out.whole = value.whole;
        out.real = value.real;
        break;
    case FlatValue::Kind::String:
        out.kind = WireValue::Kind::String;
        // Only strings in which the scan met a backslash pay for decoding; the others are copied
        // as they are.
        out.text = value.escaped ? decode(value.text) : value.text.toString();
        break;
    }
    return out;
}

} // namespace wire::detail
