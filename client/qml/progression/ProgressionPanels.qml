pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The progression panels of the menu: achievements, leaderboards, VIP and the jackpots, each
// made the first time it opens.
Item {
    id: root
    required property ProgressionManager progression

    LazyView {
        wanted: root.progression.achievementPanel.effectiveShown
        AchievementsPanelView {
            anchors.fill: parent
            panel: root.progression.achievementPanel
        }
    }
    LazyView {
        wanted: root.progression.leaderboardPanel.effectiveShown
        LeaderboardPanelView {
            anchors.fill: parent
            panel: root.progression.leaderboardPanel
        }
    }
    LazyView {
        wanted: root.progression.vipPanel.effectiveShown
        VipPanelView {
            anchors.fill: parent
            panel: root.progression.vipPanel
        }
    }
    JackpotPanelsView {
        anchors.fill: parent
        panels: root.progression.jackpotPanels
    }
}
