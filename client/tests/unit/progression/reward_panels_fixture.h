#pragma once

#include "contracts/subsystem_fixture.h"
#include "controls/button.h"
#include "progression/progression_manager.h"
#include "ui/toast_message.h"

#include <QStringList>

/// The progression subsystem with the menu parts its reward panels take over, a signed-in
/// player (ID 9) and a clock on 2024-01-01 12:00 UTC.
struct RewardPanelsFixture : SubsystemFixture
{
    RewardPanelsFixture()
    {
        wire::PlayerData me;
        me.ID = 9;
        me.Email = QStringLiteral("a@b.c");
        me.Chips = 1000;
        profile.fill(me);
    }

    static Node *hidden(Node *node)
    {
        node->setShown(false);
        return node;
    }

    [[nodiscard]] ProgressionRewardMenu menu()
    {
        return { screens.MenuScreen, panelsParent, dailyPanelNode, MegaSpinner, dailyRewardBtn, megaSpinBtn,
            [](qint64 chips) { return QString::number(chips / 1'000'000) + u'M'; } };
    }

    /// Every toast asked for so far, shown or waiting.
    [[nodiscard]] QStringList toasts() const
    {
        QStringList out;
        for (Node *child : canvas->childNodes())
            if (auto *t = qobject_cast<ToastMessage *>(child))
                out.append(t->toastText()->text());
        return out + ui.toastMessageQueue();
    }

    [[nodiscard]] QStringList sentNames() const
    {
        QStringList names;
        for (const FakeRequestSender::Request &r : sender.sent)
            names.append(r.name);
        return names;
    }

    Node *panelsParent = screens.MenuScreen->make<Node>("menuPanelsParent");
    // The menu keeps its panels hidden until one is asked for.
    Node *dailyPanelNode = hidden(panelsParent->make<Node>("dailyRewardPanelManager"));
    Node *MegaSpinner = screens.MenuScreen->make<Node>("MegaSpinner");
    Button *dailyRewardBtn = screens.MenuScreen->make<Button>("dailyRewardBtn");
    Button *megaSpinBtn = MegaSpinner->make<Button>("megaSpinBtn");
    ProgressionManager progression { context(), profile, profile,
        { [](qint64 chips) { return u'$' + QString::number(chips); }, {} }, menu() };
};
