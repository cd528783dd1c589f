// One frame of the main thread at a full table in the middle of a hand: five seats, ten hole
// cards and the whole board on the table (the river still flying in), the turn timer of the
// seat to act, a coin flight of 30 coins and three toasts (shown one after another, so one is
// on screen and two wait in the queue), all stepped by FrameLoop::step.
//
// The scene is built through the controller and its dispatch table from the same payloads
// the server sends, then stepped for one second of 60 Hz frames; only those frames are
// timed. "per_frame" is the mean step, "slowest_frame" the worst one seen.

#include "bench_controller.h"
#include "controls/picture.h"
#include "table/card.h"
#include "table/player_item.h"
#include "table/table_manager.h"
#include "ui/toast_message.h"
#include "ui/ui_manager.h"

#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

constexpr double frame = 1.0 / 60;
constexpr int seats = 5;

struct Controller : BenchController
{
    Controller()
        : BenchController(7)
    { }

    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += frame)
            loop.step(frame);
    }
    void receive(const char *event, const char *payload)
    {
        link.dispatch(QString::fromLatin1(event), QString::fromLatin1(payload));
    }
};

QString wholeDeck()
{
    QStringList values;
    for (int i = 0; i < 52; ++i)
        values.append(QString::number(51 - i));
    return values.join(u',');
}

struct Scene
{
    int cards = 0;
    int coins = 0;
    int toasts = 0;
};

// Plays the hand up to the river and starts everything that animates at once.
Scene buildMidHand(Controller &c)
{
    TableManager &table = *c.manager.table();
    table.ResetForStartUp();
    table.SetYou(0, 0);
    for (qint32 seat = 0; seat < seats; ++seat) {
        wire::PlayerJoinResponseData record;
        record.Seat = seat;
        record.Chips = 5'000'000;
        record.Name = QStringLiteral("P%1").arg(seat);
        table.SeatPlayer(record, false);
    }
    const QString deal = QStringLiteral(R"([{"Shuffle":"%1"}])").arg(wholeDeck());
    c.link.dispatch(QStringLiteral("PassCard"), deal);
    c.run(2.5);
    c.receive("CenterCardOpen", R"([{"PotValue":"300000","CenterCardValue":1}])");
    c.run(1.0);
    c.receive("CenterCardOpen", R"([{"PotValue":"600000","CenterCardValue":2}])");
    c.run(1.0);

    c.receive("CenterCardOpen", R"([{"PotValue":"900000","CenterCardValue":3}])");
    c.receive("CurrPlay", R"([{"Timer":10,"CurrentSeat":2}])");
    UIManager &ui = *c.manager.uiManager();
    ui.ShowCoinAnimation({ 0, 0 }, 1'000'000'000);
    for (const char *text : { "Daily reward collected", "Friend request sent", "Level up!" })
        ui.ShowToast(QString::fromLatin1(text));
    c.loop.step(frame);

    Scene scene;
    for (Node *n : table.potBoard->childNodes())
        scene.cards += qobject_cast<Card *>(n) ? 1 : 0;
    if (const Node *layer = ui.coinFlight().CoinParent())
        for (const Node *coin : layer->childNodes())
            scene.coins += qobject_cast<const Picture *>(coin) && coin->shown() ? 1 : 0;
    for (const Node *n : c.manager.Canvas()->childNodes())
        scene.toasts += qobject_cast<const ToastMessage *>(n) ? 1 : 0;
    return scene;
}

void FullTableMidHand(benchmark::State &state)
{
    double slowest = 0;
    double totalUs = 0;
    std::int64_t frames = 0;
    Scene scene;
    int tweens = 0;
    int routines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Controller>();
        scene = buildMidHand(*c);
        tweens = c->loop.tweens().active();
        routines = c->loop.routineCount();
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) {
            const auto start = std::chrono::steady_clock::now();
            c->loop.step(frame);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            totalUs += took.count();
        }
        frames += 60;
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
    if (scene.cards != 15 || scene.coins != 30 || scene.toasts != 1)
        state.SkipWithError(QStringLiteral("not a full table: %1 cards, %2 coins, %3 toasts")
                                .arg(scene.cards)
                                .arg(scene.coins)
                                .arg(scene.toasts)
                                .toStdString()
                                .c_str());
    state.counters["per_frame_us"] = frames ? totalUs / double(frames) : 0;
    state.counters["slowest_frame_us"] = slowest;
    state.counters["cards"] = scene.cards;
    state.counters["coins"] = scene.coins;
    state.counters["toasts"] = scene.toasts;
    state.counters["tweens"] = tweens;
    state.counters["routines"] = routines;
}
BENCHMARK(FullTableMidHand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
