pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The achievements panel: the title ribbon, the three tabs (hand, level and friend rewards)
// and the page of the chosen one, and the close button.
Item {
    id: root
    required property AchievementsPanel panel
    visible: panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "achievementsPanel"
        title: "ACHIEVEMENTS"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 22
        width: 1100
        height: 630

        IconButton {
            objectName: "achievementsClose"
            control: root.panel.achievementsBackBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        Row {
            id: tabs
            objectName: "achievementsTabs"
            x: 44
            y: 64
            spacing: 12
            Accessible.role: Accessible.PageTabList
            Repeater {
                model: root.panel.achievementTabBtn
                delegate: TabView {
                    required property C.Node modelData
                    objectName: "achievementsTab_" + modelData.objectName
                    control: modelData as C.Button
                    selectedLook: root.panel.friendsBtnSprite[1]
                    width: (card.width - 2 * tabs.x - 2 * tabs.spacing) / 3
                }
            }
        }
        Item {
            id: pageArea
            x: 44
            y: tabs.y + Theme.tabHeight + 18
            width: card.width - 2 * x
            height: card.height - y - 48

            // Hand rewards: nothing to list yet.
            Column {
                objectName: "handRewardsPage"
                anchors.centerIn: parent
                width: parent.width - 160
                visible: (root.panel.achievementsTapPanel[0] as C.Node).shown
                spacing: 18
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120
                    height: width
                    source: Theme.art + "icons/trophy.svg"
                    sourceSize.width: width * Theme.artScale
                    sourceSize.height: height * Theme.artScale
                    opacity: 0.85
                    Accessible.ignored: true
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "No hand rewards yet. Win strong hands at the tables!"
                    color: Theme.textSoft
                    font: Theme.noticeFont
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            // Level rewards
            RewardList {
                objectName: "levelRewardsList"
                anchors.fill: parent
                visible: (root.panel.achievementsTapPanel[1] as C.Node).shown
                rows: root.panel.levelRewardListObjects
                delegate: RewardRow {
                    id: levelRow
                    readonly property LevelRewardRow entry: levelRow.row as LevelRewardRow
                    stage: root
                    caption: "LEVEL"
                    figure: entry ? entry.Level2 : null
                    prize: entry ? entry.Chips : null
                    keep: entry ? entry.Keep : null
                    back: entry ? entry.BackImg : null
                    claim: entry ? entry.Btn : null
                    litLook: root.panel.levelRewardSprite
                }
            }
            // Friend rewards
            RewardList {
                objectName: "friendRewardsList"
                anchors.fill: parent
                visible: (root.panel.achievementsTapPanel[2] as C.Node).shown
                rows: root.panel.friendRewardListObjects
                emptyText: "Share your referral code from the Friends panel: every friend who redeems it earns you a reward here."
                delegate: RewardRow {
                    id: friendRow
                    readonly property FriendRewardRow entry: friendRow.row as FriendRewardRow
                    stage: root
                    caption: entry ? entry.Level.text : ""
                    figure: entry ? entry.Level2 : null
                    prize: entry ? entry.Chips : null
                    keep: entry ? entry.Keep : null
                    back: entry ? entry.BackImg : null
                    claim: entry ? entry.Btn : null
                    litLook: root.panel.levelRewardSprite
                }
            }
        }
    }
}
