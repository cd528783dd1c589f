#include "account/account_manager.h"

#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/static_strings.h"
#include "platform/credential_store.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <QPointer>

AccountManager::AccountManager(PokerManager &manager)
    : QObject(&manager)
    , manager_(manager)
{ }

void AccountManager::OnAppInfo(const std::optional<wire::AppInfoDataResponse> &appInfo)
{
    if (!appInfo || !appInfo->Version || appInfo->Version->isEmpty()) {
        const QString version = appInfo && appInfo->Version ? *appInfo->Version : QStringLiteral("null");
        Log::info(QStringLiteral("AppInfo is null: ")
            + (appInfo ? QStringLiteral("False") : QStringLiteral("True")) + QStringLiteral(", Version: ")
            + version);
        return;
    }
    const QString &serverVersion = *appInfo->Version;
    Log::info(QStringLiteral("AppInfo Found: ") + serverVersion);
    Log::info(QStringLiteral("AppInfo Found: ") + StaticStrings::VERSION);

    if (serverVersion != StaticStrings::VERSION) {
        manager_.ShowUpdateNotice(serverVersion, appInfo->UpdateURL.value_or(QString()));
        return;
    }

    const QString sign = manager_.services().prefs.getString(StaticStrings::KEY_SIGN);
    if (sign.isEmpty() || sign == QLatin1String("false")) {
        Log::info(QStringLiteral("No Looged in user"));
        manager_.loadingScreenManager->HideLoading();
        return;
    }

    Log::info(QStringLiteral("Looged in user"));
    manager_.loadingScreenManager->SetLoadingText(QStringLiteral("Loading..."), 50);
    // The remembered sign-in lives in the protected store, which answers later.
    CredentialStore &store = manager_.services().credentials;
    QPointer<AccountManager> self(this);
    store.read(StaticStrings::KEY_LOG_EMAIL, [self, &store](std::optional<QString> email) {
        if (!self)
            return;
        store.read(StaticStrings::KEY_LOG_PASSWORD, [self, email](std::optional<QString> password) {
            if (!self)
                return;
            wire::VerifyUserData request;
            request.Email = email;
            request.Password = password;
            self->manager_.send(request);
        });
    });
}

void AccountManager::OnVerifyUserConnected(const std::optional<wire::VerifyUserResponse> &)
{ }

void AccountManager::OnAlreadyRegisterdConnected(const std::optional<wire::EmptyData> &)
{ }

void AccountManager::OnUpdatePlayerData(const std::optional<wire::PlayerData> &)
{ }
