#pragma once

// Registers the controller and the panels' view-models into the QML module "Felt" (the
// controls have their own module, Felt.Controls). The classes live in felt_core, which
// knows nothing of QML: these foreign declarations make them known to QML as uncreatable
// types bound to instances that C++ owns, and the controller as the module's singleton.

#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"

#include <QJSEngine>
#include <QQmlEngine>

struct LoadingScreenManagerForeign
{
    Q_GADGET
    QML_FOREIGN(LoadingScreenManager)
    QML_NAMED_ELEMENT(LoadingScreenManager)
    QML_UNCREATABLE("created by the controller")
};

/// The controller, as the module's singleton; C++ keeps ownership.
struct PokerManagerForeign
{
    Q_GADGET
    QML_FOREIGN(PokerManager)
    QML_NAMED_ELEMENT(PokerManager)
    QML_SINGLETON

public:
    static PokerManager *create(QQmlEngine *, QJSEngine *engine)
    {
        PokerManager *manager = PokerManager::Instance();
        QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
        if (manager && manager->thread() != engine->thread())
            return nullptr;
        return manager;
    }
};
