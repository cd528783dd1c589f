/*
 * Each setter stores the new value before it signals, so a slot reads the updated picture; an
 * equal value returns early without a signal.
 */
#include "controls/picture.h"

#include <algorithm>

Picture::Picture(QObject *owner)
    : Node(owner)
{ }

void Picture::setSource(const QString &source)
{
    if (source == source_)
        return;
    source_ = source;
    Q_EMIT sourceChanged();
}

void Picture::setTint(const QColor &tint)
{
    if (tint == tint_)
        return;
    tint_ = tint;
    Q_EMIT tintChanged();
}

void Picture::setFillAmount(double amount)
{
    // Clamped before the comparison: writing 1.5 to a full picture gives 1 and signals nothing.
    amount = std::clamp(amount, 0.0, 1.0);
    if (amount == fillAmount_)
        return;
    fillAmount_ = amount;
    Q_EMIT fillAmountChanged();
}

void Picture::setPreserveAspect(bool preserve)
{
    if (preserve == preserveAspect_)
        return;
    preserveAspect_ = preserve;
    Q_EMIT preserveAspectChanged();
}
