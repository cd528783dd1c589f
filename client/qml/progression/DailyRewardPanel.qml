import QtQuick
import Felt

// The daily-reward panel: the seven days of the ladder, then either the claim button or
// the countdown to the next claim.
Item {
    id: root
    required property DailyRewardPanelManager panel
    visible: panel.panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "dailyRewardPanel"
        title: "Daily Reward"
        anchors.centerIn: parent
        width: 1180
        height: 560

        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            y: 62
            text: "Come back every day: the prizes grow all week."
            color: Theme.textSoft
            font: Theme.noticeFont
        }
        IconButton {
            objectName: "dailyRewardClose"
            control: root.panel.closeBtn
            icon: "close"
            kind: "red"
            x: parent.width - width - 18
            y: 18
        }
        Text {
            textFormat: Text.PlainText
            objectName: "dailyCanClaimText"
            visible: root.panel.CanClaimText.shown
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: claim.top
            anchors.bottomMargin: 12
            text: root.panel.CanClaimText.text
            color: Theme.gold
            font: Theme.captionFont
            style: Text.Raised
            styleColor: Theme.captionShadow
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ArtButton {
            id: claim
            objectName: "dailyClaimButton"
            control: root.panel.ClaimButton
            kind: "green"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 34
            width: 280
            height: 76
        }
        Row {
            objectName: "dailyCountdown"
            visible: root.panel.TimerParentObject.shown
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 44
            spacing: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: "Next reward in " + root.panel.TimerText.text
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 46
                height: 46
                source: Theme.art + "icons/clock.svg"
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Next reward in"
                color: Theme.textSoft
                font: Theme.bodyFont
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: timer.implicitWidth + 36
                height: 58
                radius: 14
                color: Theme.codeBox
                border.color: Theme.goldEdge
                border.width: 2
                Text {
                    textFormat: Text.PlainText
                    id: timer
                    anchors.centerIn: parent
                    text: root.panel.TimerText.text
                    color: Theme.balanceText
                    font: Theme.balanceFont
                }
            }
        }
    }
    Repeater {
        model: root.panel.ItemObjects
        DailyRewardDay {
            required property DailyRewardItem modelData
            item: modelData
            x: World.stageX(modelData.position.x, width)
            y: World.stageY(modelData.position.y, height)
        }
    }
}
