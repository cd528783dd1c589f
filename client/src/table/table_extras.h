#pragma once

#include "contracts/table_seams.h"
#include "controls/button.h"
#include "table/all_in_odds.h"
#include "table/hand_history.h"
#include "table/hand_history_panel.h"
#include "table/hand_recorder.h"
#include "table/hand_strength.h"
#include "table/pre_action_panel.h"
#include "table/table_pictures.h"
#include "table/turn_alert.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Clock;
class Prefs;
class Profile;
class WindowAttention;
struct StartingValues;

/// @brief What the table offers beside the hand flow: the pre-actions, the hand-strength
/// label, the hand history with its panel and replay, the your-turn alert and the all-in
/// odds. Each
/// follows the hand as a TableListener of the table.
class TableExtras : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PreActionPanel *preActions READ preActions CONSTANT)
    Q_PROPERTY(HandStrength *handStrength READ handStrength CONSTANT)
    Q_PROPERTY(HandHistoryPanel *historyPanel READ historyPanel CONSTANT)
    Q_PROPERTY(Button *historyBtn MEMBER historyBtn CONSTANT)
    Q_PROPERTY(AllInOdds *odds READ odds CONSTANT)

public:
    struct Seams
    {
        TableManager &table;
        const Profile &profile;
        const StartingValues &startingValues;
        const ChipFormats &chips;
        const Clock &clock;
        const Prefs &prefs;
        FrameLoop &loop;
        AudioManager &audio;
        WindowAttention &attention;
        /// Where the hand history is kept (HandHistoryStore::defaultPath() in the app).
        QString historyPath;
    };

    TableExtras(Seams seams, TablePictures pictures, QObject *parent = nullptr);
    ~TableExtras() override;

    [[nodiscard]] PreActionPanel *preActions() const { return preActions_; }
    [[nodiscard]] HandStrength *handStrength() const { return handStrength_; }
    [[nodiscard]] HandHistoryPanel *historyPanel() const { return historyPanel_; }
    [[nodiscard]] HandHistoryStore &store() { return *store_; }
    [[nodiscard]] AllInOdds *odds() const { return odds_; }

    /// Opens the hand history panel, on the game screen.
    Button *historyBtn;

private:
    /// Weak: the controller may take the table down first.
    QPointer<TableManager> table_;
    std::unique_ptr<HandHistoryStore> store_;
    PreActionPanel *preActions_;
    HandStrength *handStrength_;
    HandRecorder *recorder_;
    HandHistoryPanel *historyPanel_;
    TurnAlert turnAlert_;
    AllInOdds *odds_;
};
