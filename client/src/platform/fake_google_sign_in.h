#pragma once

#include "platform/google_sign_in.h"

#include <QStringList>

/// @brief Google Sign-In for tests: records every call and keeps each sign-in waiting
/// until the test completes it with finish().
class FakeGoogleSignIn : public GoogleSignIn
{
public:
    void setConfiguration(const GoogleSignInConfiguration &c) override
    {
        configuration = c;
        calls.append(QStringLiteral("configure"));
    }
    void signInSilently(Done done) override
    {
        calls.append(QStringLiteral("silent"));
        pending = std::move(done);
    }
    void signIn(Done done) override
    {
        calls.append(QStringLiteral("interactive"));
        pending = std::move(done);
    }
    void signOut() override
    {
        calls.append(QStringLiteral("signOut"));
        signedIn = false;
    }
    void disconnect() override
    {
        calls.append(QStringLiteral("disconnect"));
        signedIn = false;
    }
    [[nodiscard]] bool hasSignedInUser() const override { return signedIn; }

    /// Completes the waiting sign-in with @p result; a success signs the user in.
    void finish(const GoogleSignInResult &result)
    {
        if (!result.failed && !result.cancelled)
            signedIn = true;
        if (Done done = std::exchange(pending, {}))
            done(result);
    }

    GoogleSignInConfiguration configuration;
    QStringList calls;
    Done pending;
    bool signedIn = false;
};
