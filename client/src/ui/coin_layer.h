#pragma once

#include "controls/label.h"
#include "controls/node.h"

/// @brief The full-screen layer the coin flight draws in, above the other UI; its origin
/// is the middle of the screen. It never takes touches.
class CoinLayer : public Node
{
    Q_OBJECT

public:
    explicit CoinLayer(QObject *owner = nullptr);

    [[nodiscard]] View view() const override { return CoinLayerView; }
};

/// @brief The stand-in for the player's balance display during a coin flight: it covers
/// the real display exactly, shakes, and counts up while the coins land.
class BalanceCopy : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *balanceText READ balanceText CONSTANT)

public:
    explicit BalanceCopy(QObject *owner = nullptr);

    [[nodiscard]] Label *balanceText() const { return balanceText_; }

    [[nodiscard]] View view() const override { return BalanceCopyView; }

private:
    Label *balanceText_;
};
