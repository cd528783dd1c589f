/*
 * Applies each read, write or removal to the map at once and queues only its callback, so a queued
 * read reports the value as it stood at the call, even if a write follows before runPending().
 */
#include "platform/memory_credential_store.h"

void MemoryCredentialStore::read(const QString &key, ReadDone done)
{
    std::optional<QString> value;
    if (available_ && values_.contains(key))
        value = values_.value(key);
    pending_.push_back([done = std::move(done), value] {
        if (done)
            done(value);
    });
}

void MemoryCredentialStore::write(const QString &key, const QString &value, Done done)
{
    if (available_)
        values_.insert(key, value);
    pending_.push_back([done = std::move(done), ok = available_] {
        if (done)
            done(ok);
    });
}

void MemoryCredentialStore::remove(const QString &key, Done done)
{
    if (available_)
        values_.remove(key);
    pending_.push_back([done = std::move(done), ok = available_] {
        if (done)
            done(ok);
    });
}

int MemoryCredentialStore::runPending()
{
    int ran = 0;
    while (!pending_.empty()) {
        // Moving the batch out first lets a callback queue more calls without disturbing this
        // loop; the outer loop then runs those too.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto &call : batch) {
            call();
            ++ran;
        }
    }
    return ran;
}
