pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The leaderboard panel: the board's title on the ribbon, the three board tabs, the ranked
// players (medals for the first three, each player's avatar, name, level and score), and
// the close button.
Item {
    id: root
    required property LeaderboardPanel panel
    visible: panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "leaderboardPanel"
        title: root.panel.leaderboardTitleTxt.text
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 22
        width: 1000
        height: 630

        IconButton {
            objectName: "leaderboardClose"
            control: root.panel.leaderboardBackBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        Row {
            id: tabs
            objectName: "leaderboardTabs"
            x: 44
            y: 64
            spacing: 12
            Accessible.role: Accessible.PageTabList
            Repeater {
                model: root.panel.leaderboardTabBtn
                delegate: TabView {
                    required property C.Node modelData
                    objectName: "leaderboardTab_" + modelData.objectName
                    control: modelData as C.Button
                    selectedLook: root.panel.friendsBtnSprite[1]
                    width: (card.width - 2 * tabs.x - 2 * tabs.spacing) / 3
                }
            }
        }
        RewardList {
            objectName: "leaderboardList"
            x: 44
            y: tabs.y + Theme.tabHeight + 18
            width: card.width - 2 * x
            height: card.height - y - 48
            rows: root.panel.leaderboardListObjects
            emptyText: "No players ranked on this board yet."
            delegate: RowView {
                id: rankRow
                required property int index
                readonly property LeaderboardRow entry: rankRow.row as LeaderboardRow
                readonly property int rank: entry ? Number(entry.RankTxt.text) : 0
                width: ListView.view ? ListView.view.width : implicitWidth
                implicitHeight: Theme.socialRowHeight
                Accessible.name: entry ? "Rank " + entry.RankTxt.text + ", " + entry.NameTxt.text + ", " + entry.ScoreTxt.text : ""

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.buttonRadius
                    color: Theme.rowCard
                    border.width: rankRow.rank === 1 ? 3 : 2
                    border.color: rankRow.rank === 1 ? Theme.gold : Theme.rowCardEdge
                }
                Rectangle { // the rank: a medal for the first three
                    id: medal
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 58
                    height: width
                    radius: width / 2
                    color: rankRow.rank === 1 ? Theme.gold : rankRow.rank === 2 ? Theme.silver
                         : rankRow.rank === 3 ? Theme.bronze : Theme.avatarBack
                    border.width: Theme.edgeWidth
                    border.color: rankRow.rank >= 1 && rankRow.rank <= 3 ? Theme.text : Theme.rowCardEdge
                    Text {
                        textFormat: Text.PlainText
                        objectName: "rankText"
                        anchors.centerIn: parent
                        text: rankRow.entry ? rankRow.entry.RankTxt.text : ""
                        color: rankRow.rank >= 1 && rankRow.rank <= 3 ? Theme.textOnGold : Theme.text
                        font: Theme.nameFont
                        Accessible.ignored: true
                    }
                }
                AvatarDisc {
                    id: disc
                    x: medal.x + medal.width + 18
                    anchors.verticalCenter: parent.verticalCenter
                    picture: rankRow.entry ? rankRow.entry.PlayerImg : null
                }
                Column {
                    x: disc.x + disc.width + 18
                    anchors.verticalCenter: parent.verticalCenter
                    width: score.x - x - 16
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        objectName: "rankName"
                        width: parent.width
                        elide: Text.ElideRight
                        text: rankRow.entry ? rankRow.entry.NameTxt.text : ""
                        color: Theme.text
                        font: Theme.nameFont
                        Accessible.ignored: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: rankRow.entry ? "Level " + rankRow.entry.LevelTxt.text : ""
                        color: Theme.textMuted
                        font: Theme.smallFont
                        Accessible.ignored: true
                    }
                }
                Row {
                    id: score
                    x: parent.width - width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: width
                        source: Theme.art + "chips/coin.svg"
                        sourceSize.width: width * Theme.artScale
                        sourceSize.height: height * Theme.artScale
                        Accessible.ignored: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "rankScore"
                        anchors.verticalCenter: parent.verticalCenter
                        text: rankRow.entry ? rankRow.entry.ScoreTxt.text : ""
                        color: Theme.balanceText
                        font: Theme.balanceFont
                        style: Text.Raised
                        styleColor: Theme.captionShadow
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
