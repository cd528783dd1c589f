#pragma once

#include "platform/routine.h"
#include "ui/canvas_lookup.h"

#include <QPointF>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

class AudioManager;
class FrameLoop;
class Node;
class Picture;
class Random;

/// @brief The coin flight: credited chips burst from a point as 15 to 30 coins and fly to
/// the player's balance, which shakes and counts up as they land.
///
/// Coins are drawn in one full-screen layer under "Canvas", made from the layer template
/// on first use, and come from a pool that grows by 30 whenever it runs dry. Each flight
/// covers the real balance display with a copy of its own; the copy counts up from the
/// player's chips and is destroyed when the flight ends, 1.5 s after the last coin landed.
/// Then the layer hides, the caller's completion runs and the fresh profile is requested.
/// Flights run side by side, sharing the layer and the pool. Prepare() builds the layer and
/// fills the pool ahead, a coin a frame, so that a flight starts without building views.
/// Main thread only.
class CoinFlight
{
public:
    /// How the flight meets the rest of the client.
    struct Hooks
    {
        /// The signed-in player's chips, where each flight's count-up starts.
        std::function<qint64()> playerChips;
        /// Sends "UpdatePlayerData"; its reply updates the real balance display.
        std::function<void()> requestPlayerData;
        /// Writes a chip amount as the balance display does (the full form).
        std::function<QString(qint64)> formatChips;
    };
    using Template = std::function<Node *(QObject *owner)>;

    static constexpr int poolBatch = 30;

    CoinFlight(FrameLoop &loop, CanvasLookup canvas, AudioManager *audio, Random &random, Hooks hooks);
    ~CoinFlight();
    CoinFlight(const CoinFlight &) = delete;
    CoinFlight &operator=(const CoinFlight &) = delete;

    /// Starts a flight of @p coinAmount chips from @p collectPosition (in the layer, from
    /// its centre) and returns at once. @p onComplete runs once the flight is cleared away.
    void ShowCoinAnimation(QPointF collectPosition, qint64 coinAmount, std::function<void()> onComplete = {});

    /// The number of coins for @p total chips: 1 for nothing, else 15 to 30 growing with
    /// the logarithm of the amount (in single precision, as the figures were tuned).
    [[nodiscard]] static int GetVisualCoinCount(qint64 total);

    /// Makes the layer (hidden) and a batch of pooled coins in it, one coin a frame, unless
    /// that is done or under way; the first coin is made before it returns.
    void Prepare();

    /// Adds a batch of hidden coins to the pool (nothing while there is no layer).
    void InitPool();
    /// The first pooled coin, shown; refills the pool first when it is empty.
    [[nodiscard]] Picture *GetCoinFromPool();
    void ReturnCoinToPool(Picture *coin);
    /// Cancels every tween of @p balanceUI (count-ups and the previous shake) and punches
    /// its scale towards 1.3 and back in 0.2 s.
    void ShakeBalance(Node *balanceUI);

    /// An unset template makes every flight fail with a logged error.
    void setLayerTemplate(Template layerTemplate) { layerTemplate_ = std::move(layerTemplate); }
    void setCoinSprite(const QString &source) { coinSprite_ = source; }
    /// The player's balance display the coins fly to.
    void setCoinAmountForClone(Node *display) { coinAmountForClone_ = display; }

    /// The coin layer once it exists.
    [[nodiscard]] Node *CoinParent() const { return coinParent_; }
    [[nodiscard]] int pooledCoins() const { return int(coinPool_.size()); }

private:
    struct Flight;

    Routine flight(QPointF collectPosition, qint64 coinAmount, std::function<void()> onComplete);
    Routine fillPool();
    /// The layer, made under "Canvas" on first use; nullptr (logged) when it cannot be.
    Node *layer();
    void addPooledCoin();
    void launchCoin(const std::shared_ptr<Flight> &flight, int index, QPointF collectPosition);
    void land(const std::shared_ptr<Flight> &flight, Picture *coin);
    [[nodiscard]] QPointF randomInCircle(double radius);

    FrameLoop &loop_;
    CanvasLookup canvas_;
    AudioManager *audio_;
    Random &random_;
    Hooks hooks_;
    Template layerTemplate_;
    QString coinSprite_;
    QPointer<Node> coinAmountForClone_;
    std::unique_ptr<QObject> visuals_; ///< owns the layer (and through it the coins)
    QPointer<Node> coinParent_;
    std::deque<QPointer<Picture>> coinPool_;
    RoutineOwner routines_;
    RoutineHandle filling_;
    int coinsMade_ = 0; ///< in the current layer, pooled or flying
};
