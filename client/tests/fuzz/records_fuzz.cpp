// The record reader behind every received event: the name on the first line picks the
// record (an unknown name picks one by its hash, so random names still reach records), the
// rest is the payload. ConvertResponse must agree with the plain QJsonDocument reading,
// record and log alike, and a record it yields, once written, must read back to the same
// written text.
#include "fuzz_support.h"
#include "platform/log.h"
#include "wire/catalogue.h"
#include "wire/convert_response.h"
#include "wire/json_writer.h"
#include "wire/received_event_index.h"

#include <array>
#include <type_traits>

namespace {

template<typename T> void check(const QString &payload)
{
    if constexpr (!std::is_same_v<T, wire::NoRecord>) {
        std::optional<T> full;
        std::optional<T> reference;
        QStringList fullLog;
        QStringList referenceLog;
        {
            LogCapture log;
            full = wire::ConvertResponse<T>(payload);
            fullLog = log.lines();
        }
        {
            LogCapture log;
            reference = wire::detail::convertResponseWithQJson<T>(payload);
            referenceLog = log.lines();
        }
        if (full != reference)
            fuzz::fail("ConvertResponse and QJsonDocument read different records");
        if (fullLog != referenceLog)
            fuzz::fail("ConvertResponse and QJsonDocument log differently");
        // The writer replaces a lone surrogate (which \u escapes can carry in) so that its
        // output stays UTF-8: after one round the written form must hold still.
        if (full) {
            const QByteArray written = wire::writeRecord(*full);
            const std::optional<T> again = wire::ConvertResponse<T>(QString::fromUtf8(written));
            if (!again || wire::writeRecord(*again) != written)
                fuzz::fail("a written record does not read back to the same text");
        }
    }
}

using Check = void (*)(const QString &);
#define FELT_FUZZ_CHECK(event, Record, ...) &check<wire::Record>,
constexpr std::array<Check, wire::receivedEvents.size()> checks = { FELT_RECEIVED_EVENTS(FELT_FUZZ_CHECK) };
#undef FELT_FUZZ_CHECK

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = fuzz::text(data, size);
    const qsizetype newline = input.indexOf(u'\n');
    const QString name = newline < 0 ? QString() : input.left(newline);
    const QString payload = newline < 0 ? input : input.mid(newline + 1);
    std::size_t index = 0;
    if (const auto event = wire::ReceivedEventIndex::find(QStringView(name)))
        index = std::size_t(*event);
    else
        index = std::size_t(qHash(name)) % checks.size();
    checks[index](payload);
    return 0;
}
