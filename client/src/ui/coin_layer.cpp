/*
 * Constructs the coin flight's nodes; each balance copy creates its own label.
 */
#include "ui/coin_layer.h"

CoinLayer::CoinLayer(QObject *owner)
    : Node(owner)
{ }

BalanceCopy::BalanceCopy(QObject *owner)
    : Node(owner)
{
    balanceText_ = make<Label>(u"BalanceText");
}
