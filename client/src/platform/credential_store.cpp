/*
 * Runs each keyring request as an asynchronous QtKeychain job and hands the outcome to a callback.
 * The first error that means no keyring can be used clears available_; from then on calls skip the
 * keyring and post their failure through the event loop, so a callback still never runs inside the
 * call. Handlers and posted calls are bound to context_, so destroying the store drops those still
 * waiting.
 */
#include "platform/credential_store.h"

#include "platform/log.h"

#include <QObject>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// The errors that mean "there is no keyring to talk to", as opposed to a missing entry.
bool isNoKeyring(QKeychain::Error error)
{
    // OtherError and AccessDenied count as well, so a single refused request switches the store
    // off for the rest of its life. EntryNotFound does not.
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || error == QKeychain::OtherError || error == QKeychain::AccessDenied;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service)
    : service_(service)
    , context_(std::make_unique<QObject>())
{ }

KeychainCredentialStore::~KeychainCredentialStore() = default;

void KeychainCredentialStore::noKeyring(const QString &detail)
{
    // Several jobs may be under way when the keyring proves unusable; only the first to report it
    // logs the warning.
    if (!available_)
        return;
    available_ = false;
    Log::warning(QStringLiteral(
        "Credential store: no keyring service is reachable (%1); the sign-in will not be remembered")
                     .arg(detail));
}

void KeychainCredentialStore::later(std::function<void()> call)
{
    QTimer::singleShot(0, context_.get(), std::move(call));
}

void KeychainCredentialStore::read(const QString &key, ReadDone done)
{
    if (!available_) {
        later([done = std::move(done)] {
            if (done)
                done(std::nullopt);
        });
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(service_);
    // The job deletes itself once it has finished, so the pointer is not kept.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(
        job, &QKeychain::Job::finished, context_.get(), [this, done = std::move(done)](QKeychain::Job *j) {
            auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(j);
            // Stays empty for a missing entry, which is an ordinary answer and logs nothing.
            std::optional<QString> value;
            if (readJob->error() == QKeychain::NoError)
                value = readJob->textData();
            else if (isNoKeyring(readJob->error()))
                noKeyring(readJob->errorString());
            if (done)
                done(value);
        });
    job->start();
}

void KeychainCredentialStore::write(const QString &key, const QString &value, Done done)
{
    if (!available_) {
        later([done = std::move(done)] {
            if (done)
                done(false);
        });
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    QObject::connect(
        job, &QKeychain::Job::finished, context_.get(), [this, done = std::move(done)](QKeychain::Job *j) {
            const bool ok = j->error() == QKeychain::NoError;
            // Any other failure is logged for this write alone and leaves the store available.
            if (!ok && isNoKeyring(j->error()))
                noKeyring(j->errorString());
            else if (!ok)
                Log::warning(
                    QStringLiteral("Credential store: could not store a secret: ") + j->errorString());
            if (done)
                done(ok);
        });
    job->start();
}

void KeychainCredentialStore::remove(const QString &key, Done done)
{
    if (!available_) {
        later([done = std::move(done)] {
            if (done)
                done(false);
        });
        return;
    }
    auto *job = new QKeychain::DeletePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(
        job, &QKeychain::Job::finished, context_.get(), [this, done = std::move(done)](QKeychain::Job *j) {
            // An entry that was not there counts as removed.
            const bool ok = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound;
            if (!ok && isNoKeyring(j->error()))
                noKeyring(j->errorString());
            if (done)
                done(ok);
        });
    job->start();
}
