// The cost of receiving table events on the main thread (name lookup + ConvertResponse), of
// a burst drained in one frame, and of the password mask that runs on the connection
// thread for every received event.
#include "wire/convert_response.h"
#include "wire/json_writer.h"
#include "wire/password_mask.h"
#include "wire/received_event_index.h"
#include "wire/request.h"

#include <benchmark/benchmark.h>

using namespace wire;

namespace {

// Built once, outside the timed loops, so the loops that use this pair time the lookup and the
// conversion and not the making of strings.
const QString kBetName = QStringLiteral("BET");
const QString kBetPayload = QStringLiteral(R"([{"BetAmount":120000,"Seat":2,"Chips":4880000}])");

/// Looks the name up and converts the payload to the event's record, as the dispatcher does.
bool receive(const QString &name, const QString &payload)
{
    // A name the index does not know ends here, before the payload is looked at.
    const auto event = ReceivedEventIndex::find(QStringView(name));
    if (!event)
        return false;
    bool converted = false;
    // The event is a run-time value but its record is a compile-time type. The generic lambda is
    // instantiated per tag type, and the comparison inside picks the one tag whose record the
    // payload is parsed into.
    forEachReceivedEvent([&](auto tag) {
        using Tag = decltype(tag);
        // Tags whose Record does not satisfy the concept drop out at compile time, so
        // ConvertResponse is not instantiated for them. An event of that kind is found by name and
        // still gives false.
        if constexpr (Record<typename Tag::Record>) {
            if (Tag::event == *event) {
                auto record = ConvertResponse<typename Tag::Record>(payload);
                benchmark::DoNotOptimize(record);
                converted = record.has_value();
            }
        }
    });
    return converted;
}

void BM_ReceiveBet(benchmark::State &state)
{
    for (auto _ : state) {
        // The record type is fixed as Bet in this loop, so the figure leaves out the walk over the
        // tags that receive() makes.
        const auto event = ReceivedEventIndex::find(QStringView(kBetName));
        benchmark::DoNotOptimize(event);
        auto bet = ConvertResponse<Bet>(kBetPayload);
        benchmark::DoNotOptimize(bet);
    }
    state.counters["events/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceiveBet);

// The same through QJsonDocument alone: what the flat reader saves.
void BM_ReceiveBetThroughQJsonDocument(benchmark::State &state)
{
    for (auto _ : state) {
        const auto event = ReceivedEventIndex::find(QStringView(kBetName));
        benchmark::DoNotOptimize(event);
        // Name, payload and lookup are the same as in BM_ReceiveBet, so the two results differ by
        // the converter alone.
        auto bet = detail::convertResponseWithQJson<Bet>(kBetPayload);
        benchmark::DoNotOptimize(bet);
    }
    state.counters["events/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceiveBetThroughQJsonDocument);

// A hand's worth of table events, 1,000 of them, converted in one go.
void BM_BurstOf1000TableEvents(benchmark::State &state)
{
    // There are eight kinds and 1000 is 8 * 125, so the modulo below puts each kind into the burst
    // exactly 125 times.
    const std::pair<QString, QString> kinds[] = {
        { "BET", R"([{"BetAmount":120000,"Seat":2,"Chips":4880000}])" },
        { "RAISE", R"([{"BetAmount":480000,"Seat":3,"Chips":9520000}])" },
        { "CHECK", R"([{"Seat":1,"CurrBet":0}])" },
        { "FOLD", R"([{"Seat":4}])" },
        { "CurrPlay", R"([{"Timer":15,"CurrentSeat":2}])" },
        { "ChipsUpdate", R"([{"Seat":0,"Chips":50000000}])" },
        { "CenterCardOpen", R"([{"PotValue":"1200000","CenterCardValue":3,"Cards":"12,25,51"}])" },
        { "StartPlay",
            R"([{"CurrPlay":2,"MaxBet":120000,"Chips":4880000,"StartBetAmount":60000,"CurrBet":0}])" },
    };
    std::vector<std::pair<QString, QString>> burst;
    burst.reserve(1000);
    for (int i = 0; i < 1000; ++i)
        burst.push_back(kinds[i % std::size(kinds)]);
    for (auto _ : state) {
        int converted = 0;
        // receive() returns a bool, so the sum counts the events that converted. A failed one
        // would cost less and flatter the result, hence the check against 1000.
        for (const auto &[name, payload] : burst)
            converted += receive(name, payload);
        if (converted != 1000)
            state.SkipWithError("an event failed to convert");
    }
    state.counters["bursts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// The time shown is for a whole burst: 500 microseconds for 1000 events means 500 nanoseconds per
// event.
BENCHMARK(BM_BurstOf1000TableEvents)->Unit(benchmark::kMicrosecond);

void BM_ReceivedEventIndex(benchmark::State &state)
{
    // The names are taken in turn, index 0 to 4 and then 0 again, so the result is an average over
    // names of different length and spelling.
    const QString names[] = { "BET", "CurrPlay", "GetDailyRewardStatusData", "verifyAvatar", "NotAnEvent" };
    std::size_t i = 0;
    for (auto _ : state) {
        auto event = ReceivedEventIndex::find(QStringView(names[i++ % std::size(names)]));
        benchmark::DoNotOptimize(event);
    }
}
BENCHMARK(BM_ReceivedEventIndex);

// The connection thread's work for the log line of every received event but the keep-alive.
void BM_MaskPasswords(benchmark::State &state, const QString &payload)
{
    for (auto _ : state) {
        QString masked = maskPasswords(payload);
        benchmark::DoNotOptimize(masked);
    }
    // Times two because size() counts UTF-16 code units of two bytes each: a payload of 50 units
    // counts as 100 bytes per iteration.
    state.SetBytesProcessed(qint64(state.iterations()) * payload.size() * 2);
}
// This payload has no Password field, while the next one carries it behind many others, so the
// pair sets a short text with nothing to mask beside a long one.
BENCHMARK_CAPTURE(BM_MaskPasswords, bet, kBetPayload);
BENCHMARK_CAPTURE(BM_MaskPasswords, verifyUser,
    QStringLiteral(
        R"([{"Status":"yes","Email":"player@example.com","Name":"Player","Chips":50000000,"Level":3,)"
        R"("Xp":120,"Vip":"Gold","Id":42,"Avatar":2,"Frame":1,"Cash":0,"Guest":"no",)"
        R"("Referral_code":"ABC123","Mobile":"","VerifyMobile":"no","Bonus":0,"RegValue":"1",)"
        R"("ImageUrl":"","Password":"4f9a8c1e2b7d","ReferByFriends":"","OwnAvatars":[0,2],"OwnFrames":[0,1]}])"));

void BM_WriteRequest(benchmark::State &state)
{
    // Filled in once before the loop, so what is timed is request() turning the record into a
    // Request.
    const RaiseData raise { "480000", "17", "42" };
    for (auto _ : state) {
        Request r = request(raise);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_WriteRequest);

} // namespace
