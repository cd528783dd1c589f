/*
 * Builds an account manager on fakes of its collaborators, so tests can press its controls or hand
 * it server replies and then read what it did. Outgoing requests collect in sender, menu calls in
 * the fake menu, and stored values in prefs and credentials. Incoming events are made by parsing
 * JSON into a wire record and passing it to the account's handler by hand. State lasts for one
 * test, so a test that loops over cases clears the recorders itself.
 */
#pragma once

#include "account/account_manager.h"
#include "account/account_menu.h"
#include "account/login_screen_manager.h"
#include "contracts/subsystem_fixture.h"
#include "platform/fake_google_sign_in.h"
#include "platform/log.h"
#include "wire/convert_response.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

/// The menu as the account sees it, recording what it was asked to show.
class FakeAccountMenu : public AccountMenu
{
public:
    void SetTopPlayerName(const QString &name) override { calls.append(QStringLiteral("name ") + name); }
    void ShowPlayer(const wire::PlayerData &look, const wire::PlayerData &profile) override
    {
        shownLook = look;
        shownProfile = profile;
        calls.append(QStringLiteral("player"));
    }
    void ShowExperience(qint32 level, qint32 xp) override
    {
        calls.append(QStringLiteral("experience %1 %2").arg(level).arg(xp));
    }
    void Get_VIP(const QString &email) override { calls.append(QStringLiteral("vip ") + email); }
    [[nodiscard]] QString FormatChips(qint64 chips) const override
    {
        return QStringLiteral("chips ") + QString::number(chips);
    }
    void ShowDailyRewards() override { calls.append(QStringLiteral("daily")); }

    QStringList calls;
    wire::PlayerData shownLook;
    wire::PlayerData shownProfile;
};

/// The account on fakes of every seam.
class AccountFixture : public ::testing::Test, protected SubsystemFixture
{
protected:
    // The body runs after the members below are built, so the account already exists when the base
    // URL is set.
    AccountFixture() { config.SetBaseURL(config.webBase()); }

    /// The JSON objects of the requests named @p name, in order.
    [[nodiscard]] QList<QJsonObject> sentNamed(const QString &name) const
    {
        QList<QJsonObject> out;
        // A request without text still adds an empty object, so the list's size equals the number
        // of sends.
        for (const auto &r : sender.sent)
            if (r.name == name)
                out.append(r.text ? QJsonDocument::fromJson(r.text->toUtf8()).object() : QJsonObject());
        return out;
    }

    /// Delivers @p json as the received event's record, as the dispatcher would.
    template<typename Record> [[nodiscard]] static std::optional<Record> record(const char *json)
    {
        return wire::ConvertResponse<Record>(QString::fromUtf8(json));
    }

    LogCapture log;
    FakeGoogleSignIn google;
    FakeAccountMenu menu;
    // Takes the fakes declared above it, and the references below point into it, so this
    // declaration order has to stay.
    AccountManager account { context(), google, menu };
    LoginScreenManager &login = *account.loginScreenManager;
    LoginEmailWindow &signInWindow = *account.loginEmailWindow;
    LoginEmailCreateWindow &createWindow = *account.loginEmailCreateWindow;
};
