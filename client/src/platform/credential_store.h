#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

/// @brief Protected storage for secrets (the remembered sign-in), asynchronous.
///
/// Every completion callback runs later on the main thread, never inside the call.
/// read() gives std::nullopt when the key is absent or the store is unavailable.
class CredentialStore
{
public:
    using ReadDone = std::function<void(std::optional<QString> value)>;
    using Done = std::function<void(bool ok)>;

    virtual ~CredentialStore() = default;
    virtual void read(const QString &key, ReadDone done) = 0;
    virtual void write(const QString &key, const QString &value, Done done = {}) = 0;
    /// Removing an absent key succeeds.
    virtual void remove(const QString &key, Done done = {}) = 0;
};

/// @brief The system keyring through QtKeychain (Secret Service or KWallet), service "felt".
///
/// When no keyring service is reachable (no D-Bus session, no backend), nothing is
/// remembered: writes fail, reads find nothing, one warning is logged and later calls fail
/// at once without asking again. There is no plain-text fallback.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(const QString &service = QStringLiteral("felt"));
    ~KeychainCredentialStore() override;

    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QString &value, Done done = {}) override;
    void remove(const QString &key, Done done = {}) override;

    /// False once a call found no keyring service.
    [[nodiscard]] bool available() const { return available_; }

private:
    void noKeyring(const QString &detail);
    void later(std::function<void()> call);

    QString service_;
    std::unique_ptr<QObject> context_; ///< ends the callbacks of jobs outliving the store
    bool available_ = true;
};
