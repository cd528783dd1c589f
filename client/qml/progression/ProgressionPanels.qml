import QtQuick
import Felt

// The progression panels of the menu: achievements, leaderboards, VIP and the jackpots.
Item {
    id: root
    required property ProgressionManager progression

    AchievementsPanelView {
        anchors.fill: parent
        panel: root.progression.achievementPanel
    }
    LeaderboardPanelView {
        anchors.fill: parent
        panel: root.progression.leaderboardPanel
    }
    VipPanelView {
        anchors.fill: parent
        panel: root.progression.vipPanel
    }
    JackpotPanelsView {
        anchors.fill: parent
        panels: root.progression.jackpotPanels
    }
}
