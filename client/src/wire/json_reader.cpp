/*
 * Turns JSON values into record fields. findField picks the value for a key, wireValue flattens it
 * into a WireValue, and a convert overload chosen by the field's type either writes the field or
 * reports through fail. The integer and int32 array overloads share convertInteger, so numbers and
 * numeric texts follow the same range rules and wording everywhere. A field is written only once
 * its conversion has succeeded, and nothing is kept between calls.
 */
#include "wire/json_reader.h"

#include "wire/ascii.h"

#include <QJsonArray>
#include <QLatin1StringView>
#include <cmath>
#include <limits>

namespace wire::detail {

namespace {

    // Returns false in every case, so a conversion can report and give up in one expression; with
    // a null error the message is dropped but the failure still counts.
    bool fail(QString *error, std::string_view key, const QString &why)
    {
        if (error)
            *error = QLatin1StringView("field ") + QLatin1StringView(key.data(), qsizetype(key.size()))
                + QLatin1StringView(": ") + why;
        return false;
    }

    /// A JSON number as a whole int64 when it is one (Qt keeps such numbers exact), else nothing.
    std::optional<qint64> wholeNumber(const QJsonValue &value)
    {
        // toInteger gives this default back for a fraction or a number beyond int64, so any other
        // result is exact. For 2.5 the default comes back, the double check below does not match,
        // and nothing is returned.
        constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
        const qint64 whole = value.toInteger(notWhole);
        if (whole != notWhole)
            return whole;
        // toInteger cannot tell INT64_MIN from its default; the double says which it was.
        if (value.toDouble() == -9223372036854775808.0)
            return notWhole;
        return std::nullopt;
    }

    QString numberText(const WireValue &value)
    {
        // The integer form comes first because a double loses digits above 2^53; it also makes 2.0
        // read as "2".
        if (value.whole)
            return QString::number(*value.whole);
        return QString::number(value.real, 'g', QLocale::FloatingPointShortest);
    }

    // Words a value for error messages: scalars are shown in full, arrays and objects only by
    // type.
    QString describe(const WireValue &value)
    {
        switch (value.kind) {
        case WireValue::Kind::Null:
            return QStringLiteral("null");
        case WireValue::Kind::Bool:
            return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
        case WireValue::Kind::Number:
            return numberText(value);
        case WireValue::Kind::String:
            return QLatin1StringView("text \"") + value.text + QLatin1Char('"');
        case WireValue::Kind::Array:
            return QStringLiteral("an array");
        case WireValue::Kind::Object:
            return QStringLiteral("an object");
        }
        return QStringLiteral("nothing");
    }

    /// An optional minus and at least one decimal digit, nothing else, within int64.
    std::optional<qint64> digitsValue(QStringView text)
    {
        qsizetype i = 0;
        const bool negative = !text.isEmpty() && text[0] == u'-';
        if (negative)
            ++i;
        // Stops both the empty text and a lone minus, which would otherwise come out as 0.
        if (i == text.size())
            return std::nullopt;
        // Accumulate downwards so that INT64_MIN fits.
        qint64 value = 0;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            const int digit = c - u'0';
            // Tests before multiplying, as signed overflow is undefined. The division rounds
            // towards zero: with value at -922337203685477580, a digit 8 passes and gives exactly
            // INT64_MIN, while a digit 9 is refused.
            if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
                return std::nullopt;
            value = value * 10 - digit;
        }
        if (!negative) {
            // The text 9223372036854775808 gets this far as INT64_MIN, which has no positive
            // counterpart in int64.
            if (value == std::numeric_limits<qint64>::min())
                return std::nullopt;
            value = -value;
        }
        return value;
    }

    // Consulted after digitsValue has refused a text, to choose the message: 99999999999999999999
    // has the right shape, so only its range was wrong, while 12a is not a number. It must accept
    // the same shape as digitsValue.
    bool isAllDigits(QStringView text)
    {
        qsizetype i = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
        if (i == text.size())
            return false;
        for (; i < text.size(); ++i)
            if (text[i] < u'0' || text[i] > u'9')
                return false;
        return true;
    }

    /// Converts a number field's value; on failure @p why says why (without the field's name).
    template<typename Int> bool convertInteger(const WireValue &value, Int &out, QString &why)
    {
        const QLatin1StringView outOfRange(
            sizeof(Int) == 4 ? " is out of range for int32" : " is out of range for int64");
        std::optional<qint64> whole;
        if (value.kind == WireValue::Kind::Number) {
            whole = value.whole;
            // A number without a whole value is either a fraction or too large; comparing with its
            // truncation tells which, so 2.5 "is not a whole number" and 1e30 "is out of range".
            if (!whole) {
                why = describe(value)
                    + (value.real == std::trunc(value.real) ? outOfRange
                                                            : QLatin1StringView(" is not a whole number"));
                return false;
            }
        } else if (value.kind == WireValue::Kind::String) {
            whole = digitsValue(value.text);
            if (!whole) {
                why = describe(value)
                    + (isAllDigits(value.text) ? outOfRange : QLatin1StringView(" is not a number"));
                return false;
            }
        } else {
            why = describe(value) + QLatin1StringView(" is not a number");
            return false;
        }
        // Narrows the int64 result to the field's type, e.g. 3000000000 is refused for a qint32;
        // for a qint64 this cannot fail.
        if (*whole < std::numeric_limits<Int>::min() || *whole > std::numeric_limits<Int>::max()) {
            why = describe(value) + outOfRange;
            return false;
        }
        out = Int(*whole);
        return true;
    }

} // namespace

std::optional<QJsonValue> findField(const QJsonObject &object, std::string_view key)
{
    const QLatin1StringView exact(key.data(), qsizetype(key.size()));
    const auto found = object.constFind(exact);
    if (found != object.constEnd())
        return found.value();
    // Reached only when the exact lookup missed, so with both "seat" and "Seat" in the object, the
    // key "Seat" takes its own value whatever the order.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (sameKey(it.key(), key, true))
            return it.value();
    return std::nullopt;
}

WireValue wireValue(const QJsonValue &value)
{
    WireValue out;
    switch (value.type()) {
    case QJsonValue::Bool:
        out.kind = WireValue::Kind::Bool;
        out.boolean = value.toBool();
        break;
    case QJsonValue::Double:
        out.kind = WireValue::Kind::Number;
        // Both forms are kept: whole carries the exact integer, and real lets convertInteger tell
        // a fraction from an overflow when whole is empty.
        out.whole = wholeNumber(value);
        out.real = value.toDouble();
        break;
    case QJsonValue::String:
        out.kind = WireValue::Kind::String;
        out.text = value.toString();
        break;
    case QJsonValue::Array:
        out.kind = WireValue::Kind::Array;
        out.array = value.toArray();
        break;
    case QJsonValue::Object:
        // The members are not carried over, since no conversion accepts an object; the kind is
        // enough for the error message.
        out.kind = WireValue::Kind::Object;
        break;
    case QJsonValue::Null:
    // Nothing to set, as a new WireValue already has kind Null.
    case QJsonValue::Undefined:
        break;
    }
    return out;
}

bool convert(const WireValue &value, Text &out, std::string_view key, QString *error)
{
    switch (value.kind) {
    case WireValue::Kind::String:
        out = value.text;
        return true;
    case WireValue::Kind::Number:
        out = numberText(value);
        return true;
    case WireValue::Kind::Bool:
        out = value.boolean ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    // Null is a success here and clears the field, unlike in the integer and bool overloads, where
    // it fails.
    case WireValue::Kind::Null:
        out.reset();
        return true;
    // Array and Object end up here.
    default:
        return fail(error, key, describe(value) + QLatin1StringView(" is not text"));
    }
}

bool convert(const WireValue &value, qint32 &out, std::string_view key, QString *error)
{
    QString why;
    // The order matters: convertInteger fills why before fail reads it, and fail runs only when
    // the conversion returned false.
    return convertInteger(value, out, why) || fail(error, key, why);
}

bool convert(const WireValue &value, qint64 &out, std::string_view key, QString *error)
{
    QString why;
    return convertInteger(value, out, why) || fail(error, key, why);
}

bool convert(const WireValue &value, bool &out, std::string_view key, QString *error)
{
    // Strict on purpose of type: the text "true" and the number 1 are both refused, as is null.
    if (value.kind != WireValue::Kind::Bool)
        return fail(error, key, describe(value) + QLatin1StringView(" is not true or false"));
    out = value.boolean;
    return true;
}

bool convert(const WireValue &value, Int32Array &out, std::string_view key, QString *error)
{
    if (value.kind == WireValue::Kind::Null) {
        out.reset();
        return true;
    }
    if (value.kind != WireValue::Kind::Array)
        return fail(error, key, describe(value) + QLatin1StringView(" is not an array"));
    // Elements gather in a local list, so a bad one leaves the field as it was.
    QList<qint32> numbers;
    numbers.reserve(value.array.size());
    for (qsizetype i = 0; i < value.array.size(); ++i) {
        qint32 number = 0;
        QString why;
        // Elements follow the rules of a qint32 field, numeric texts included. For [1, null] the
        // message ends in "element 1: null is not a number", counting from zero.
        if (!convertInteger(wireValue(value.array.at(i)), number, why))
            return fail(error, key,
                QLatin1StringView("element ") + QString::number(i) + QLatin1StringView(": ") + why);
        numbers.append(number);
    }
    out = std::move(numbers);
    return true;
}

} // namespace wire::detail
