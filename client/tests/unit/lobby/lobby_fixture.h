/*
 * Runs a LobbyManager against the real table of TableFixture, so that tests can hand it server
 * replies and read back the panels, toasts and requests that result. The constructor gives the
 * lobby its table before resetting that table, then fills in a player. Tests call the lobby's
 * handlers directly and look at the recorders inherited from the base.
 */
#pragma once

#include "lobby/lobby_manager.h"
#include "table/table_fixture.h"
#include "ui/toast_message.h"

/// The lobby with the real table behind its TableSeating, both on fakes of their seams.
struct LobbyFixture : TableFixture
{
    LobbyFixture()
    {
        lobby.setTableSeating(&table);
        table.ResetForStartUp();
        // The affordability cases rest on these chips: 100,000,000 covers the 100M buy-in exactly
        // and falls short of 1B.
        wire::PlayerData me;
        me.ID = 42;
        me.Name = QStringLiteral("Ann");
        me.Chips = 100'000'000;
        me.Level = 7;
        me.Vip = QStringLiteral("Gold");
        me.Avatar = 2;
        me.Frame = 1;
        profile.fill(me);
    }

    static wire::GetDocumentsResponse room(const char *status, qint64 fee, qint32 id)
    {
        wire::GetDocumentsResponse r;
        r.Status = QString::fromLatin1(status);
        r.EntryFee = fee;
        r.Id = id;
        return r;
    }
    /// The texts of every toast on the canvas.
    [[nodiscard]] QStringList toasts() const
    {
        QStringList texts;
        QList<Node *> pending { canvas };
        // Breadth first from the canvas, so a toast is found at whatever depth it hangs.
        while (!pending.isEmpty()) {
            Node *n = pending.takeFirst();
            if (auto *toast = qobject_cast<ToastMessage *>(n))
                texts.append(toast->toastText()->text());
            pending.append(n->childNodes());
        }
        return texts;
    }
    [[nodiscard]] QStringList sentNames() const
    {
        QStringList names;
        for (const FakeRequestSender::Request &r : sender.sent)
            names.append(r.name);
        return names;
    }

    LobbyManager lobby { tableContext(), profile, chips, { QStringLiteral("t0"), QStringLiteral("t1") } };
};
