#pragma once

// Registers the presentation service's visuals into the QML module "Felt": the dialog, the
// toast, the no-internet notice, the coin layer and the balance copy. They live in felt_ui,
// which knows nothing of QML; these foreign declarations make them known to QML as
// uncreatable types bound to instances that UIManager makes and owns.

#include "ui/coin_layer.h"
#include "ui/dialogue_controller.h"
#include "ui/no_internet_panel.h"
#include "ui/toast_message.h"

#include <QQmlEngine>

struct DialogueControllerForeign
{
    Q_GADGET
    QML_FOREIGN(DialogueController)
    QML_NAMED_ELEMENT(DialogueController)
    QML_UNCREATABLE("made by UIManager")
};

struct ToastMessageForeign
{
    Q_GADGET
    QML_FOREIGN(ToastMessage)
    QML_NAMED_ELEMENT(ToastMessage)
    QML_UNCREATABLE("made by UIManager")
};

struct NoInternetPanelForeign
{
    Q_GADGET
    QML_FOREIGN(NoInternetPanel)
    QML_NAMED_ELEMENT(NoInternetPanel)
    QML_UNCREATABLE("made by UIManager")
};

struct CoinLayerForeign
{
    Q_GADGET
    QML_FOREIGN(CoinLayer)
    QML_NAMED_ELEMENT(CoinLayer)
    QML_UNCREATABLE("made by UIManager")
};

struct BalanceCopyForeign
{
    Q_GADGET
    QML_FOREIGN(BalanceCopy)
    QML_NAMED_ELEMENT(BalanceCopy)
    QML_UNCREATABLE("made by UIManager")
};
