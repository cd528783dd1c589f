#include "account/account_manager.h"

#include "contracts/app_config.h"
#include "contracts/loading_overlay.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "contracts/static_strings.h"
#include "controls/label.h"
#include "platform/credential_store.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "ui/ui_manager.h"

#include <QPointer>

AccountManager::AccountManager(const SubsystemContext &context, QObject *parent)
    : QObject(parent)
    , webClientId(context.config.webClientId)
    , configuration { webClientId, true, true }
    , chipsTxt(context.screens.MenuScreen->make<Label>("chipsTxt"))
    , context_(context)
    , profile_(this)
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
        context_.presentation.uiManager.ShowUpdatePopup(
            serverVersion, appInfo->UpdateURL.value_or(QString()));
        return;
    }

    const QString sign = context_.services.prefs.getString(StaticStrings::KEY_SIGN);
    if (sign.isEmpty() || sign == QLatin1String("false")) {
        Log::info(QStringLiteral("No Looged in user"));
        context_.presentation.loadingScreenManager.HideLoading();
        return;
    }

    Log::info(QStringLiteral("Looged in user"));
    context_.presentation.loadingScreenManager.SetLoadingText(QStringLiteral("Loading..."), 50);
    // The remembered sign-in lives in the protected store, which answers later.
    CredentialStore &store = context_.services.credentials;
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
            self->context_.sender.send(request);
        });
    });
}

void AccountManager::OnVerifyUserConnected(const std::optional<wire::VerifyUserResponse> &)
{ }

void AccountManager::OnAlreadyRegisterdConnected(const std::optional<wire::EmptyData> &)
{ }

void AccountManager::OnUpdatePlayerData(const std::optional<wire::PlayerData> &)
{ }

void AccountManager::SetChips(qint64 chips)
{
    profile_.write([chips](wire::PlayerData &data) { data.Chips = chips; });
}

void AccountManager::SetLevelAndXp(qint32 level, qint32 xp)
{
    profile_.write([level, xp](wire::PlayerData &data) {
        data.Level = level;
        data.Xp = xp;
    });
}

void AccountManager::SetAvatar(qint32 avatar)
{
    profile_.write([avatar](wire::PlayerData &data) { data.Avatar = avatar; });
}

void AccountManager::SetFrame(qint32 frame)
{
    profile_.write([frame](wire::PlayerData &data) { data.Frame = frame; });
}

void AccountManager::SetName(const QString &name)
{
    profile_.write([&name](wire::PlayerData &data) { data.Name = name; });
}
