#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

/// @brief A node's named animation flags and triggers; the layout plays the animations.
///
/// C++ only says what state a panel is in ("setting" open or closed, "WinHand" on); the
/// layout binds its transitions to `flags` or reacts to `triggered`. A flag never set
/// reads false, and setting it to false is then no change.
class Animator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap flags READ flags NOTIFY flagsChanged)

public:
    explicit Animator(QObject *parent = nullptr);

    /// Every flag set to true, by name (a flag that is false is absent).
    [[nodiscard]] QVariantMap flags() const { return flags_; }
    [[nodiscard]] Q_INVOKABLE bool flag(const QString &name) const;
    void setFlag(const QString &name, bool value);

    /// A one-shot cue for the layout (no state is kept).
    void setTrigger(const QString &name);

Q_SIGNALS:
    void flagChanged(const QString &name, bool value);
    void flagsChanged();
    void triggered(const QString &name);

private:
    QVariantMap flags_;
};
