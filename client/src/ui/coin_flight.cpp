#include "ui/coin_flight.h"

#include "controls/label.h"
#include "controls/picture.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/random.h"
#include "ui/audio_manager.h"
#include "ui/coin_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double launchStagger = 0.03; // seconds between coin i and coin i + 1
constexpr double launchJitter = 0.05;
constexpr double burstRadius = 30;
constexpr double approachRadius = 15;
constexpr double flyDuration = 0.5;
constexpr double finalDuration = 0.15;
constexpr double countUpDuration = 0.3;
constexpr double holdAfterLanding = 1.5;
constexpr double shakeScale = 1.3;
constexpr double shakeDuration = 0.2;

// The tween key of a node: what killTweensOf(node) finds.
const void *keyOf(const Node *node)
{
    return dynamic_cast<const void *>(node);
}

// Calls @p action after @p delay seconds on the tween clock, keyed by @p node so that it
// dies with the node's other tweens.
void after(Tweens &tweens, const Node *node, double delay, std::function<void()> action)
{
    tweens.value(keyOf(node), 0, 0, 0, {}).delay(delay).onComplete(std::move(action));
}

// A local-position tween from @p from to @p to: the layer's coordinates are the flight's.
Tween &moveLocal(Tweens &tweens, Node *node, QPointF from, QPointF to, double duration)
{
    return tweens.value(keyOf(node), 0, 1, duration, [node = QPointer<Node>(node), from, to](double e) {
        if (node)
            node->setLocalPosition(from + (to - from) * e);
    });
}

} // namespace

struct CoinFlight::Flight
{
    QPointer<BalanceCopy> tweenTarget; ///< also the balance rectangle that shakes
    QPointer<Label> balanceText;
    QPointF targetLocal;
    qint64 currentBalance = 0;
    qint64 coinValuePerVisual = 1;
    int completedCount = 0;
    qint64 visualCount = 0;
    bool doneAnimation = false;
};

CoinFlight::CoinFlight(FrameLoop &loop, CanvasLookup canvas, AudioManager *audio, Random &random, Hooks hooks)
    : loop_(loop)
    , canvas_(std::move(canvas))
    , audio_(audio)
    , random_(random)
    , hooks_(std::move(hooks))
    , visuals_(std::make_unique<QObject>())
{
    layerTemplate_ = [](QObject *owner) { return new CoinLayer(owner); };
}

CoinFlight::~CoinFlight()
{
    routines_.stopRoutines();
    // Tweens hold callbacks into this flight and its nodes: end them before both go.
    if (coinParent_) {
        for (Node *child : coinParent_->childNodes())
            loop_.tweens().killTweensOf(child);
    }
}

int CoinFlight::GetVisualCoinCount(qint64 total)
{
    if (total <= 0)
        return 1;
    const float x = (std::log10(float(total)) + -5.7f) * 5.0f;
    // rint rounds halves to the even neighbour in the default rounding mode.
    const int steps = int(std::rint(x));
    return std::clamp(steps + 15, 15, 30);
}

void CoinFlight::ShowCoinAnimation(
    QPointF collectPosition, qint64 coinAmount, std::function<void()> onComplete)
{
    loop_.start(flight(collectPosition, coinAmount, std::move(onComplete)), &routines_);
}

void CoinFlight::Prepare()
{
    if (filling_.running())
        return;
    filling_ = loop_.start(fillPool(), &routines_);
}

Routine CoinFlight::fillPool()
{
    if (!layer())
        co_return;
    // Each coin's view is built when the coin joins the layer: one a frame keeps every
    // frame short, where a whole batch at once would hold the screen still.
    while (coinParent_ && coinsMade_ < poolBatch) {
        addPooledCoin();
        co_await nextFrame();
    }
}

void CoinFlight::InitPool()
{
    if (!coinParent_)
        return;
    for (int i = 0; i < poolBatch; ++i)
        addPooledCoin();
}

void CoinFlight::addPooledCoin()
{
    auto *coin = coinParent_->make<Picture>(u"UICoin");
    coin->setSource(coinSprite_);
    coin->setShown(false);
    coinPool_.emplace_back(coin);
    ++coinsMade_;
}

Node *CoinFlight::layer()
{
    if (coinParent_)
        return coinParent_;
    if (!layerTemplate_) {
        Log::error(QStringLiteral("Coin Animation Parent prefab is not assigned."));
        return nullptr;
    }
    Node *canvas = canvas_.find();
    if (!canvas) {
        Log::error(QStringLiteral("Canvas not found."));
        return nullptr;
    }
    Node *made = layerTemplate_(visuals_.get());
    made->setObjectName(QStringLiteral("CoinLayer"));
    // Hidden until a flight shows it.
    made->setShown(false);
    made->setParentNode(canvas, Placement::KeepLocal);
    // Spread over the whole canvas: same origin, no turn, no scale.
    made->setLocalPosition({ 0, 0 });
    made->setRotation(0);
    made->setScale({ 1, 1 });
    coinParent_ = made;
    coinsMade_ = 0;
    return made;
}

Picture *CoinFlight::GetCoinFromPool()
{
    std::erase_if(coinPool_, [](const QPointer<Picture> &coin) { return coin.isNull(); });
    if (coinPool_.empty())
        InitPool();
    if (coinPool_.empty())
        return nullptr;
    Picture *coin = coinPool_.front();
    coinPool_.pop_front();
    coin->setShown(true);
    return coin;
}

void CoinFlight::ReturnCoinToPool(Picture *coin)
{
    if (!coin)
        return;
    coin->setShown(false);
    coinPool_.emplace_back(coin);
}

void CoinFlight::ShakeBalance(Node *balanceUI)
{
    if (!balanceUI)
        return;
    Tweens &tweens = loop_.tweens();
    tweens.killTweensOf(balanceUI);
    balanceUI->setScale({ 1, 1 });
    tweens.scaleTo(balanceUI, { shakeScale, shakeScale }, shakeDuration).ease(Ease::Punch);
}

QPointF CoinFlight::randomInCircle(double radius)
{
    // The square root spreads the points evenly over the disc, not bunched at its centre.
    const double r = radius * std::sqrt(random_.unit());
    const double angle = 2 * std::numbers::pi * random_.unit();
    return { r * std::cos(angle), r * std::sin(angle) };
}

Routine CoinFlight::flight(QPointF collectPosition, qint64 coinAmount, std::function<void()> onComplete)
{
    co_await nextFrame();
    if (!layer())
        co_return;
    coinParent_->setShown(true);
    // Above whatever was placed on the canvas since the layer was made.
    coinParent_->setAsLastSibling();

    auto state = std::make_shared<Flight>();
    if (Node *display = coinAmountForClone_) {
        auto *copy = new BalanceCopy(coinParent_);
        copy->setObjectName(QStringLiteral("BalanceClone"));
        // As a root its local values are world values: take the display's, then keep
        // them in the world while moving into the layer.
        copy->setLocalPosition(display->position());
        copy->setRotation(display->worldRotation());
        copy->setScale(display->worldScale());
        copy->setParentNode(coinParent_, Placement::KeepWorld);
        // Beneath the coins, which land on it (the pool may have been made before it).
        copy->setSiblingIndex(0);
        const Label *shownText = qobject_cast<Label *>(display);
        if (!shownText)
            shownText = display->findChild<Label>();
        if (shownText)
            copy->balanceText()->setText(shownText->text());
        state->tweenTarget = copy;
        state->balanceText = copy->balanceText();
        state->targetLocal = copy->localPosition();
    }

    state->visualCount = GetVisualCoinCount(coinAmount);
    state->coinValuePerVisual = std::max<qint64>(1, coinAmount / state->visualCount);
    state->currentBalance = hooks_.playerChips ? hooks_.playerChips() : 0;

    for (int i = 0; i < state->visualCount; ++i)
        launchCoin(state, i, collectPosition);

    Log::info(QStringLiteral("Waiting for animation..."));
    while (!state->doneAnimation)
        co_await nextFrame();
    co_await seconds(holdAfterLanding);

    Log::info(QStringLiteral("Animation finished, cleaning up"));
    if (BalanceCopy *copy = state->tweenTarget) {
        loop_.tweens().killTweensOf(copy);
        copy->destroy();
    }
    if (coinParent_)
        coinParent_->setShown(false);
    if (onComplete)
        onComplete();
    if (hooks_.requestPlayerData)
        hooks_.requestPlayerData();
}

void CoinFlight::launchCoin(const std::shared_ptr<Flight> &state, int index, QPointF collectPosition)
{
    Picture *coin = GetCoinFromPool();
    if (!coin) {
        // No layer to draw in any more: the coin's share still counts.
        land(state, nullptr);
        return;
    }
    coin->setSource(coinSprite_);
    coin->setParentNode(coinParent_, Placement::KeepLocal);
    coin->setScale({ 1, 1 });
    const QPointF start = collectPosition + randomInCircle(burstRadius);
    coin->setLocalPosition(start);

    const double delay = index * launchStagger + random_.unit() * launchJitter;
    const QPointF approach = state->targetLocal + randomInCircle(approachRadius);
    Tweens &tweens = loop_.tweens();
    const QPointer<Picture> alive(coin);

    // Created in timeline order: in the frame where one stage ends and the next begins,
    // the ending move lands first, then the next stage starts from exactly there.
    after(tweens, coin, delay, [this] {
        if (audio_)
            audio_->PlaySfx(SfxType::CoinCollect);
    });
    moveLocal(tweens, coin, start, approach, flyDuration).delay(delay).ease(Ease::OutQuad);
    after(tweens, coin, delay + flyDuration, [this, state] { ShakeBalance(state->tweenTarget); });
    moveLocal(tweens, coin, approach, state->targetLocal, finalDuration)
        .delay(delay + flyDuration)
        .ease(Ease::InQuad)
        .onComplete([this, state, alive] { land(state, alive); });
}

void CoinFlight::land(const std::shared_ptr<Flight> &state, Picture *coin)
{
    if (state->tweenTarget && state->balanceText) {
        // The count-up runs in single precision, as the display always did.
        const auto from = float(state->currentBalance);
        const auto to = float(state->currentBalance + state->coinValuePerVisual);
        const QPointer<Label> text = state->balanceText;
        const auto format = hooks_.formatChips;
        loop_.tweens().value(
            keyOf(state->tweenTarget), 0, 1, countUpDuration, [text, from, to, format](double p) {
                if (!text)
                    return;
                const auto shown = qint64(from + (to - from) * float(p));
                text->setText(format ? format(shown) : QString::number(shown));
            });
    }
    state->currentBalance += state->coinValuePerVisual;
    ++state->completedCount;
    if (state->completedCount >= state->visualCount)
        state->doneAnimation = true;
    ReturnCoinToPool(coin);
}
