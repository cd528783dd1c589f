/*
 * Writes randomly filled records as JSON and reads them back, expecting equal records and a silent
 * log. The event catalogue supplies the record types, and one Generator fills their fields through
 * an overload of fill for each field type. All types share that generator, so adding an event or a
 * field shifts the values drawn after it.
 */
#include "platform/log.h"
#include "wire/catalogue.h"
#include "wire/convert_response.h"
#include "wire/json_writer.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace wire;

namespace {

/// Fills records with values chosen to stress the writer and the reader: unfilled and empty
/// texts, texts that look like numbers or JSON, escapes, non-ASCII, extreme numbers.
class Generator
{
public:
    explicit Generator(std::uint32_t seed)
        : random_(seed)
    { }

    // Of eight draws, one leaves the text unfilled, one gives an empty text and one gives digits;
    // the other five join up to 11 pieces.
    void fill(Text &value)
    {
        switch (pick(8)) {
        case 0:
            value.reset();
            return;
        case 1:
            value = QString(); // filled but empty
            return;
        case 2:
            value = QString::number(qint64(random_())); // digits stay text
            return;
        default:
            break;
        }
        static const QString pieces[]
            = { "a", "Z", "0", "9", " ", "\"", "\\", "/", "{", "}", "[", "]", ":", ",", "null", "\n", "\t",
                  QString(QChar(0)), QString(QChar(0x1F)), "\x7f", "é", "€", "😀", "\u2028", "Password" };
        QString text;
        for (int n = pick(12); n > 0; --n)
            text += pieces[pick(std::size(pieces))];
        value = text;
    }

    void fill(qint32 &value)
    {
        // The cast loses nothing, because number stays within the bounds passed to it.
        value = qint32(number(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    }
    void fill(qint64 &value)
    {
        value = number(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    }
    void fill(bool &value) { value = pick(2) == 1; }

    void fill(Int32Array &value)
    {
        // An unfilled array and a filled one with no elements are different values, and both must
        // survive.
        if (pick(4) == 0) {
            value.reset();
            return;
        }
        value = QList<qint32> {};
        for (int n = pick(5); n > 0; --n) {
            qint32 element = 0;
            fill(element);
            value->append(element);
        }
    }

    template<Record T> T make()
    {
        T record {};
        // The member's type selects the overload, so a record with a new field type needs its own
        // fill.
        forEachField<T>([&](const auto &field) { fill(record.*(field.member)); });
        return record;
    }

private:
    int pick(std::size_t n) { return int(random_() % n); }

    qint64 number(qint64 low, qint64 high)
    {
        switch (pick(4)) {
        case 0:
            return low;
        case 1:
            return high;
        case 2:
            // Small values from -100 to 100; the bounds passed in must enclose that range.
            return pick(201) - 100;
        default:
            return std::uniform_int_distribution<qint64>(low, high)(random_);
        }
    }

    std::mt19937_64 random_;
};

template<typename R> void checkRoundTrips(std::string_view record, Generator &generator)
{
    // An event whose type does not satisfy Record is skipped at compile time.
    if constexpr (Record<R>) {
        SCOPED_TRACE(std::string(record));
        for (int i = 0; i < 200; ++i) {
            const R original = generator.make<R>();
            const QString json = QString::fromUtf8(writeRecord(original));
            SCOPED_TRACE(json.toStdString());
            // As one object, and as the first element of an argument array.
            EXPECT_EQ(ConvertResponse<R>(json), original);
            EXPECT_EQ(ConvertResponse<R>(QLatin1Char('[') + json + QLatin1Char(']')), original);
        }
    }
}

TEST(RoundTrip, EveryRecordReadsBackAsItWasWritten)
{
    Generator generator(20240611);
    LogCapture log;
    const auto check = [&](auto tag) {
        using Tag = decltype(tag);
        checkRoundTrips<typename Tag::Record>(Tag::info.record, generator);
    };
    forEachRequestEvent(check);
    forEachReceivedEvent(check);
    // Catches a read that logs something although its record came back equal.
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

} // namespace
