#pragma once

#include "platform/credential_store.h"

#include <QMap>
#include <vector>

/// @brief A credential store in memory (tests).
///
/// Like the real one its callbacks run later: they wait until runPending() is called.
/// setAvailable(false) acts like a machine without a keyring: nothing is remembered.
class MemoryCredentialStore : public CredentialStore
{
public:
    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QString &value, Done done = {}) override;
    void remove(const QString &key, Done done = {}) override;

    /// Runs the waiting callbacks in call order (and those they queue); returns how many.
    int runPending();
    void setAvailable(bool available) { available_ = available; }

    [[nodiscard]] const QMap<QString, QString> &values() const { return values_; }
    [[nodiscard]] int pending() const { return int(pending_.size()); }

private:
    QMap<QString, QString> values_;
    std::vector<std::function<void()>> pending_;
    bool available_ = true;
};
