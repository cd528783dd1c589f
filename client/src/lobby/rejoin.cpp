// Coming back to the seat after a lost connection. The server holds a dropped player's seat
// for a while; a client seated when its connection went down asks for that seat again as soon
// as it is signed in anew, and the usual entry then draws the hand as it stands.
#include "contracts/loading_overlay.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "lobby/lobby_manager.h"
#include "platform/log.h"
#include "ui/ui_manager.h"

void LobbyManager::OnConnectionLost()
{
    if (seatedRoom_ != 0)
        rejoin_ = Rejoin::AfterSignIn;
}

void LobbyManager::OnSignedIn()
{
    if (rejoin_ != Rejoin::AfterSignIn)
        return;
    rejoin_ = Rejoin::Asking;
    Log::info(QStringLiteral("Rejoining room ") + QString::number(seatedRoom_));
    // The sign-in opened the menu; the table stays on screen while the seat is asked for.
    context_.screens.MenuScreen->setShown(false);
    context_.screens.GameScreen->setShown(true);
    LoadingOverlay &loading = context_.presentation.loadingScreenManager;
    loading.ShowLoading();
    loading.SetLoadingText(QStringLiteral("Returning to your seat..."), 50);
    startingValues_.room = seatedRoom_;
    wire::CheckSeatRoomData request;
    request.Room = QString::number(seatedRoom_);
    request.Rejoin = QStringLiteral("yes");
    context_.sender.send(request);
}

void LobbyManager::rejoinAnswered(bool seatHeld)
{
    if (seatHeld) {
        // No pause as for a new seat: the hand is running.
        StartWithoutJoinButton();
        return;
    }
    rejoin_ = Rejoin::None;
    seatedRoom_ = 0;
    Log::info(QStringLiteral("The seat was given up"));
    if (table_)
        table_->Reset();
    context_.presentation.uiManager.ShowToast(QStringLiteral("Your seat was given up while you were away."));
    context_.screens.GameScreen->setShown(false);
    context_.screens.MenuScreen->setShown(true);
    context_.presentation.loadingScreenManager.HideLoading();
}
