/*
 * Drives what surrounds the hand itself: pre-actions, hand strength, the hand history with its
 * replay and export, the turn alert setting and table talk. A shared deal feeds the table records
 * up to the flop, and the tests go on from there with more records or with clicks on drawn items.
 * Two kinds of time are involved: stepped frames move the controller's timers, while settling and
 * waiting let the layout draw and animate. Settings are read back from the stored preferences, and
 * exports from the written file.
 */
#include "account/account_manager.h"
#include "contracts/static_strings.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "lobby/lobby_manager.h"
#include "table/table_extras.h"
#include "table/table_manager.h"
#include "ui_stage.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// The whole layout on a controller whose connection is a fake, with its own data directory
/// for the hand history: the test feeds the table's handlers a hand's records.
class TableExtrasScreens : public UiStage
{
protected:
    // The data directory is a temporary one made with the fixture, so every test starts with an
    // empty hand history. That is why a test can expect exactly one stored hand after playing one.
    void SetUp() override
    {
        // Before the controller reads where its data directory is.
        qputenv("XDG_DATA_HOME", dataDir.path().toLocal8Bit());
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadLayout());
        manager->account()->SetChips(50'000'000);
        skipStartUp();
    }

    TableExtras &extras() { return *manager->tableExtras(); }
    /// The local player at server seat 2 holding A♣ K♣, three others round the table, the
    /// blinds posted and the flop (Q♣ J♣ J♦) open; the server shows only the player's cards.
    void dealAHand()
    {
        postBlindsAtAFullTable();
        // Only entries 2 and 7, the local player's two cards, have a face; the other 50 are -1, as
        // for cards the server does not show.
        QStringList deck(52, QStringLiteral("-1"));
        deck[2] = QStringLiteral("0"); // A♣
        deck[7] = QStringLiteral("1"); // K♣
        wire::PassCard pass;
        pass.Shuffle = deck.join(u',');
        loop.start(table().OnPassCardConnected(pass), table().routines());
        stepFor(4.0, 1.0 / 60);
        table().OnStartPlayConnected(record<wire::StartPlay>(
            R"({"CurrPlay":0,"MaxBet":600000,"Chips":61500000,"StartBetAmount":600000,"CurrBet":0})"));
        // The call takes 600,000 from the 61,500,000 in the StartPlay record before it and leaves
        // 60,900,000.
        table().OnBETConnected(record<wire::Bet>(R"({"Seat":0,"BetAmount":600000,"Chips":60900000})"));
        table().OnStartPlayConnected(record<wire::StartPlay>(
            R"({"CurrPlay":2,"MaxBet":600000,"Chips":50000000,"StartBetAmount":600000,"CurrBet":0})"));
        // The player's press comes before the server's BET for seat 2, as in a real hand, where
        // the record confirms the call.
        table().youPanel->CallBtnClicked();
        table().OnBETConnected(record<wire::Bet>(R"({"Seat":2,"BetAmount":600000,"Chips":49400000})"));
        // Four players at 600,000 each make the pot of 2,400,000. CenterCardValue 1 opens the
        // flop: 2 is the queen of clubs, 3 the jack of clubs, 16 = 13 + 3 the jack of diamonds.
        table().OnCenterCardOpenConnected(record<wire::CenterCardOpenResponse>(
            R"({"PotValue":"2400000","CenterCardValue":1,"Cards":"2,3,16"})"));
        stepFor(2.5, 1.0 / 60);
    }

    QTemporaryDir dataDir;
};

// Sets a choice while seat 3 is to act, then gives the turn to seat 2 and checks that the choice
// is used up.
TEST_F(TableExtrasScreens, PreActionsAndTheHandStrengthShowWhileAnotherPlayerActs)
{
    dealAHand();
    table().OnCurrPlayConnected(record<wire::CurrPlay>(R"({"CurrentSeat":3,"Timer":10})"));
    table().OnStartPlayConnected(record<wire::StartPlay>(
        R"({"CurrPlay":3,"MaxBet":0,"Chips":42000000,"StartBetAmount":600000,"CurrBet":0})"));
    qml.settle();

    EXPECT_TRUE(item(QStringLiteral("preActionBar"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("actionPanel"))->isVisible());
    QQuickItem *strength = item(QStringLiteral("handStrengthText"));
    ASSERT_NE(strength, nullptr);
    EXPECT_TRUE(strength->isVisible());
    // Ace, king, queen and two jacks: the pair lies on the board, and the text names the player's
    // best five cards.
    EXPECT_EQ(strength->property("text").toString(), QStringLiteral("Pair of Jacks"));

    // A tap on the third pill ticks "Call any".
    const QList<QQuickItem *> pills
        = QmlHarness::itemsNamed(window->contentItem(), QStringLiteral("preAction"));
    // The pills share one name and are told apart by their order in the item tree, so index 2 is
    // "Call any". Exactly three are required before indexing.
    ASSERT_EQ(pills.size(), 3);
    click(pills[2]);
    EXPECT_EQ(extras().preActions()->choice(), PreActionPanel::Choice::CallAny);
    EXPECT_TRUE(QFileInfo::exists(grabAs("table_pre_actions")));

    // The player's turn: the choice answers it, so neither the bar nor the panel stays.
    table().OnCHECKConnected(record<wire::Check>(R"({"Seat":3,"CurrBet":0})"));
    table().OnStartPlayConnected(record<wire::StartPlay>(
        R"({"CurrPlay":2,"MaxBet":0,"Chips":49400000,"StartBetAmount":600000,"CurrBet":0})"));
    // Read straight after the handler, without a settle: the choice is spent during the StartPlay
    // call itself.
    EXPECT_EQ(extras().preActions()->choice(), PreActionPanel::Choice::None);
    qml.settle();
    EXPECT_FALSE(item(QStringLiteral("preActionBar"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("actionPanel"))->isVisible());
    EXPECT_EQ(qml.warnings(), QStringList());
}

// Finishes the hand on the turn, so the replay has a known number of stops.
TEST_F(TableExtrasScreens, TheHistoryListsThePlayedHandAndReplaysItStreetByStreet)
{
    dealAHand();
    // Card 4 is the ten of clubs. With the ace and king in hand and the queen and jack on the flop
    // it completes the royal flush named in the share.
    table().OnCenterCardOpenConnected(
        record<wire::CenterCardOpenResponse>(R"({"PotValue":"2400000","CenterCardValue":2,"Cards":"4"})"));
    table().OnWinConnected(wire::Win {});
    // The whole pot goes to seat 2: 49,400,000 + 2,400,000 = 51,800,000.
    table().OnChipsShareConnected(record<wire::ChipsShare>(
        R"({"Seat":2,"WinValue":2400000,"Chips":51800000,"StrName":"Royal Flush"})"));
    table().OnStartWinShareConnected(wire::StartWinShare {});
    // The hand is counted only after the win presentation has had time to run.
    stepFor(4.5, 1.0 / 60);
    ASSERT_EQ(extras().store().count(), 1);

    click(item(QStringLiteral("handHistoryButton")));
    qml.settle();
    ASSERT_TRUE(item(QStringLiteral("handHistorySheet"))->isVisible());
    EXPECT_EQ(QmlHarness::itemsNamed(window->contentItem(), QStringLiteral("handHistoryRow")).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(grabAs("hand_history")));

    click(item(QStringLiteral("handHistoryReplay")));
    qml.settle();
    ASSERT_TRUE(item(QStringLiteral("handReplay"))->isVisible());
    EXPECT_EQ(item(QStringLiteral("replayStreet"))->property("text").toString(), QStringLiteral("Preflop"));
    click(item(QStringLiteral("replayNext")));
    qml.settle();
    EXPECT_EQ(item(QStringLiteral("replayStreet"))->property("text").toString(), QStringLiteral("Flop"));
    EXPECT_TRUE(QFileInfo::exists(grabAs("hand_replay_flop")));
    // No river was dealt, so two presses lead from the flop past the turn to the result.
    click(item(QStringLiteral("replayNext")));
    click(item(QStringLiteral("replayNext")));
    qml.settle();
    EXPECT_EQ(item(QStringLiteral("replayStreet"))->property("text").toString(), QStringLiteral("Result"));
    EXPECT_TRUE(QFileInfo::exists(grabAs("hand_replay_result")));
    click(item(QStringLiteral("handHistoryClose")));
    qml.settle();
    // The whole history item must be hidden, not just its sheet.
    EXPECT_FALSE(item(QStringLiteral("handHistory"))->isVisible());
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(TableExtrasScreens, TheSettingsPanelSwitchesTheTurnAlert)
{
    manager->LoadMenuScene();
    manager->settingsPanelManager()->ClickSettings();
    QQuickItem *sheet = item(QStringLiteral("settingsSheet"));
    ASSERT_NE(sheet, nullptr);
    // The sheet's slide is the layout's own animation: wait until it is in.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The sheet's right edge must be at least 16 pixels inside the 1280-wide stage.
            // qWaitFor() runs the event loop in real time, which the layout's animation needs, and
            // gives up after 3000 ms.
            return sheet->mapToScene({ sheet->width(), 0 }).x() <= 1280 - 16;
        },
        3000));
    qml.settle();
    QQuickItem *toggle = item(QStringLiteral("turnAlertToggle"));
    ASSERT_NE(toggle, nullptr);
    // The directly read control, not the picture, tells the state.
    EXPECT_TRUE(toggle->property("control").value<Toggle *>()->isOn()) << "on when never set";
    EXPECT_TRUE(QFileInfo::exists(grabAs("settings_turn_alert")));
    click(toggle);
    // The default passed in is 1, so a 0 can only be a value that the click stored.
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_TURN_ALERT, 1), 0);
    EXPECT_EQ(qml.warnings(), QStringList());
}

TEST_F(TableExtrasScreens, ExportedHandsGoToTheFilePickedInTheWindowsOwnPicker)
{
    dealAHand();
    table().OnWinConnected(wire::Win {});
    table().OnChipsShareConnected(
        record<wire::ChipsShare>(R"({"Seat":2,"WinValue":2400000,"Chips":51800000,"StrName":"Winner"})"));
    table().OnStartWinShareConnected(wire::StartWinShare {});
    stepFor(4.5, 1.0 / 60);
    click(item(QStringLiteral("handHistoryButton")));
    qml.settle();
    // Must be set before the export button is pressed, as the picker starts in this folder. It
    // lies in the test's temporary directory.
    extras().historyPanel()->setExportFolder(dataDir.path());
    click(item(QStringLiteral("handHistoryExportAll")));
    qml.settle();
    // No desktop picker offscreen: Qt's own is drawn in the window.
    auto *dialog = item(QStringLiteral("handHistory"))
                       ->findChild<QObject *>(QStringLiteral("handHistoryExportDialog"));
    // Looked up as a QObject child, since item() finds only visual items.
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_TRUE(QFileInfo::exists(grabAs("hand_history_export_picker")));
    // The picker offers the suggested name in the folder it starts in; the player takes it.
    const QString file = extras().historyPanel()->exportFile().toLocalFile();
    EXPECT_TRUE(file.startsWith(dataDir.path()));
    // Called by name because accept() belongs to a dialog created in QML; it stands for the
    // player's confirming press.
    QMetaObject::invokeMethod(dialog, "accept");
    qml.settle();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file must open with a JSON object whose first key is "ohh".
    EXPECT_TRUE(written.readAll().startsWith(R"({"ohh":{)"));
    EXPECT_TRUE(item(QStringLiteral("handHistoryExportStatus"))->isVisible());
    // The status names the file without its folder.
    EXPECT_EQ(item(QStringLiteral("handHistoryExportStatus"))->property("text").toString(),
        QStringLiteral("Saved the hand to ") + QFileInfo(file).fileName());
    EXPECT_EQ(qml.warnings(), QStringList());
}

// Sends a line with markup, a direction override character and an entity, and checks the drawn
// text, the accessible text, the time limit and the switch.
TEST_F(TableExtrasScreens, ABubbleShowsPlainTextAtTheSeatAndIsAnnounced)
{
    dealAHand();
    wire::TableTalk said;
    said.Seat = 0;
    said.Id = 900;
    said.Name = QStringLiteral("Bot Boole");
    said.Line = QStringLiteral("<b>gg</b> \u202e&amp;");
    table().OnTableTalkConnected(said);
    qml.settle();
    // Bubbles are numbered by drawn place, so server seat 0 has to be converted first.
    QQuickItem *bubble = item(QStringLiteral("talkBubble%1").arg(table().GetLocalSeat(0)));
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    QQuickItem *text = QmlHarness::itemNamed(bubble, QStringLiteral("talkBubbleText"));
    ASSERT_NE(text, nullptr);
    // The override U+202E is removed, while the tags and "&amp;" stay exactly as typed. The plain
    // text format below is what keeps them from being rendered as markup.
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("<b>gg</b> &amp;"));
    EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(bubble);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::AlertMessage);
    // A screen reader also gets the speaker's name, which the bubble's own text leaves out.
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Bot Boole: <b>gg</b> &amp;"));
    EXPECT_TRUE(QFileInfo::exists(grabAs("table_talk_bubble")));
    // The bubble goes by stepped time: 4.5 s are enough for it to disappear.
    stepFor(4.5, 1.0 / 60);
    EXPECT_FALSE(bubble->isVisible());

    // The settings' switch turns table talk off: no button, no bubble.
    manager->settingsPanelManager()->tableTalkToggle->setIsOn(false);
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_TABLE_TALK, 1), 0);
    qml.settle();
    EXPECT_FALSE(item(QStringLiteral("tableTalkButton"))->isVisible());
    // The same message as before, so only the switch can explain that the bubble stays hidden.
    table().OnTableTalkConnected(said);
    qml.settle();
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
