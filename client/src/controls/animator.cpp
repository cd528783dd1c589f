#include "controls/animator.h"

Animator::Animator(QObject *parent)
    : QObject(parent)
{ }

bool Animator::flag(const QString &name) const
{
    return flags_.contains(name);
}

void Animator::setFlag(const QString &name, bool value)
{
    if (flag(name) == value)
        return;
    // Only true flags are stored, so the map shows the layout exactly the flags that are on.
    if (value)
        flags_.insert(name, true);
    else
        flags_.remove(name);
    Q_EMIT flagChanged(name, value);
    Q_EMIT flagsChanged();
}

void Animator::setTrigger(const QString &name)
{
    Q_EMIT triggered(name);
}
