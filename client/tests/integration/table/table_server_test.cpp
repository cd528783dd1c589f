#include "account/account_manager.h"
#include "client_against_server.h"
#include "core/chip_format.h"
#include "lobby/lobby_manager.h"
#include "table/table_manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

constexpr int kHands = 20;

using TableAgainstServer = ClientAgainstServer;

TEST_F(TableAgainstServer, AGuestPlaysTwentyHandsThroughTheActionPanel)
{
    ASSERT_NO_FATAL_FAILURE(startServer({ QStringLiteral("--seed"), QStringLiteral("7") }));
    ASSERT_NO_FATAL_FAILURE(signInAsGuest());
    AccountManager &account = *manager.account();

    // The lowest buy-in of the list.
    BuyInItem *lowest = lowestBuyIn();
    ASSERT_NE(lowest, nullptr);
    ASSERT_EQ(lowest->ButtonText->text(), QStringLiteral("START GAME"));
    ASSERT_NO_FATAL_FAILURE(sitAt(*lowest));
    LobbyManager &lobby = *manager.lobby();
    TableManager &table = *manager.table();
    EXPECT_EQ(lobby.startingValues().startBet, 10'000'000);

    YouPanelManager &panel = *table.youPanel;
    int resets = 0;
    int turns = 0;
    int raises = 0;
    int handsDealtIn = 0;
    int handsShowingOwnFaces = 0;
    bool dealtIn = false;
    bool ownFaces = false;
    bool presenting = false;
    QString balanceOnScreen;
    // A card slot drawn face up with a real card value (the test runs without the pictures).
    const auto shownFaceUp = [&table](int slot) {
        const qint32 value = table.totalCards2.value(slot, -1);
        return table.openCards[slot] && value >= 0 && value < 52;
    };
    const auto everyFrame = [&] {
        const qint32 you = table.you;
        if (table.cards[you] || table.openCards[you])
            dealtIn = true;
        if (shownFaceUp(you) && shownFaceUp(you + 5))
            ownFaces = true;
        if (presenting && !table.ProcessingWinShares) {
            ++resets;
            handsDealtIn += dealtIn ? 1 : 0;
            handsShowingOwnFaces += dealtIn && ownFaces ? 1 : 0;
            dealtIn = ownFaces = false;
            balanceOnScreen = table.chipsTxt->text();
        }
        presenting = table.ProcessingWinShares;
        if (!panel.effectiveShown())
            return;
        // A choice on every turn, through the panel's own controls.
        ++turns;
        if (turns % 5 == 0 && panel.RaiseBtnObj->shown()) {
            panel.RaiseBtnObj->press();
            panel.PlusBtn->press();
            panel.ConfirmBtnObj->press();
            ++raises;
        } else if (turns % 9 == 0
            || (!panel.CheckBtnObj->shown() && panel.raiseValue * 5 > panel.rTotalChips)) {
            // A bet of a fifth of the stack or more is folded, so that the bots' bets do not
            // take every chip before the twentieth hand.
            panel.FoldBtnObj->press();
        } else if (panel.CheckBtnObj->shown()) {
            panel.CheckBtnObj->press();
        } else {
            panel.CallBtnObj->press();
        }
    };
    ASSERT_TRUE(pumpUntil([&] { return resets >= kHands; }, 240000, everyFrame)) << logText();

    // Every deck the player was sent hides every card but their own two.
    int decks = 0;
    for (const QString &line : log.lines(LogLevel::Info)) {
        static const QLatin1String raw("[OnPassCardConnected] Raw Shuffle String: ");
        if (!line.startsWith(raw))
            continue;
        ++decks;
        const QStringList values = line.mid(raw.size()).split(u',');
        ASSERT_EQ(values.size(), 52);
        for (int i = 0; i < 52; ++i) {
            if (i != table.you && i != table.you + 5) {
                EXPECT_EQ(values[i], QStringLiteral("-1")) << "deck index " << i;
            }
        }
    }
    EXPECT_GE(decks, handsDealtIn);
    EXPECT_TRUE(log.lines(LogLevel::Error).isEmpty()) << log.lines(LogLevel::Error).join(u'\n').toStdString();

    // The server's balance, asked for right after the last hand was booked.
    log.clear();
    account.UpdatePlayerData();
    QString reply;
    ASSERT_TRUE(pumpUntil(
        [&] {
            static const QLatin1String received("[RECV] - Event: UpdatePlayerData, Data: ");
            for (const QString &line : log.lines(LogLevel::Info))
                if (line.startsWith(received))
                    reply = line.mid(received.size());
            return !reply.isEmpty();
        },
        20000));
    // The payload is the event's arguments; the record is the first.
    const qint64 serverChips
        = QJsonDocument::fromJson(reply.toUtf8()).array().at(0).toObject().value(u"Chips").toInteger(-1);
    EXPECT_GT(serverChips, 0);
    EXPECT_EQ(balanceOnScreen, ChipFormat::ChipsToTxt(serverChips));

    EXPECT_GT(turns, 10);
    EXPECT_GT(handsDealtIn, kHands / 2);
    EXPECT_EQ(handsShowingOwnFaces, handsDealtIn)
        << "the player's own cards were shown in every hand dealt in";
    EXPECT_TRUE(log.lines(LogLevel::Error).isEmpty()) << log.lines(LogLevel::Error).join(u'\n').toStdString();
}

} // namespace
