#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

/// @brief The status codes a Google sign-in reports, with the service's own numbers.
enum class GoogleStatus {
    SuccessCached = -1,
    Success = 0,
    ApiNotConnected = 1,
    Canceled = 2,
    Interrupted = 3,
    InvalidAccount = 4,
    Timeout = 5,
    DeveloperError = 6,
    InternalError = 7,
    NetworkError = 8,
    Error = 9,
};

/// The service's name of @p status ("DeveloperError").
[[nodiscard]] QString googleStatusName(GoogleStatus status);

/// @brief What a sign-in asks the service for.
struct GoogleSignInConfiguration
{
    QString webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
    /// The games variant of the interactive sign-in instead of the standard one.
    bool useGameSignIn = false;
};

/// @brief One error a failed sign-in reports; an error without a status code carries no
/// status name.
struct GoogleSignInError
{
    std::optional<GoogleStatus> status;
    QString message;
};

/// @brief The signed-in user as the service reports it.
struct GoogleUser
{
    QString email;
    QString displayName;
    /// The signed identity token, for the server to verify; a secret: never logged.
    QString idToken;
};

/// @brief How a sign-in ended: failed (with its errors, or a description when it reported
/// none), cancelled by the player, or signed in.
struct GoogleSignInResult
{
    bool failed = false;
    bool cancelled = false;
    QList<GoogleSignInError> errors;
    QString description;
    GoogleUser user;

    [[nodiscard]] static GoogleSignInResult failure(GoogleStatus status, const QString &message)
    {
        GoogleSignInResult result;
        result.failed = true;
        result.errors.append({ status, message });
        return result;
    }
};

/// @brief Google Sign-In, the platform's service.
///
/// The completion callback may run on any thread and at any later time, never inside the
/// call; a caller that touches its own state hands the result over to the main thread.
class GoogleSignIn
{
public:
    using Done = std::function<void(GoogleSignInResult)>;

    virtual ~GoogleSignIn() = default;

    virtual void setConfiguration(const GoogleSignInConfiguration &configuration) = 0;
    /// Signs in without any interaction, with what the service remembers.
    virtual void signInSilently(Done done) = 0;
    /// Signs in with the player's interaction.
    virtual void signIn(Done done) = 0;
    /// Forgets the signed-in user.
    virtual void signOut() = 0;
    /// Revokes the app's access and forgets what the service remembers.
    virtual void disconnect() = 0;
    /// True while a user is signed in.
    [[nodiscard]] virtual bool hasSignedInUser() const = 0;
};
