import QtQuick
import Felt

// The REFERRAL tab: the player's own code with its share button on the left, the field for a
// friend's code with its redeem button on the right, and the redeem result for a moment.
Item {
    id: root
    required property FriendsPanel panel

    Rectangle { // the player's own code
        id: ownCode
        width: (parent.width - 30) / 2
        height: parent.height
        radius: Theme.cardRadius
        color: Theme.rowCard
        border.width: 2
        border.color: Theme.rowCardEdge

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 34
            width: parent.width - 80
            spacing: 18
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Your referral code"
                color: Theme.gold
                font: Theme.captionFont
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                height: 96
                radius: 20
                color: Theme.codeBox
                border.width: 2
                border.color: Theme.goldEdge
                Text {
                    textFormat: Text.PlainText
                    objectName: "referralCode"
                    anchors.centerIn: parent
                    width: parent.width - 40
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.px(20)
                    visible: root.panel.referIdText.shown
                    text: root.panel.referIdText.text
                    color: Theme.balanceText
                    font: Theme.codeFont
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Your referral code " + text
                }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Share your code: a friend who joins with it wins a bonus."
                color: Theme.textSoft
                font: Theme.noticeFont
            }
        }
        ArtButton {
            objectName: "shareReferralCode"
            control: root.panel.shareReferCodeBtn
            kind: "gold"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            width: 260
        }
    }
    Rectangle { // a friend's code to redeem
        x: ownCode.width + 30
        width: ownCode.width
        height: parent.height
        radius: Theme.cardRadius
        color: Theme.rowCard
        border.width: 2
        border.color: Theme.rowCardEdge

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 34
            width: parent.width - 80
            spacing: 18
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Redeem a code"
                color: Theme.gold
                font: Theme.captionFont
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Got a code from a friend? Enter it here for your bonus."
                color: Theme.textSoft
                font: Theme.noticeFont
            }
            TextInputView {
                objectName: "redeemField"
                control: root.panel.redeemField
                width: parent.width
            }
        }
        ArtButton {
            objectName: "redeemButton"
            control: root.panel.redeemBtn
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            width: 260
        }

        Rectangle { // the redeem result, shown for a moment over the form
            objectName: "redeemStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 120
            width: Math.min(parent.width - 40, statusText.implicitWidth + 60)
            height: 64
            radius: height / 2
            visible: root.panel.redeemStatusPanel.shown
            color: Theme.pill
            border.width: 2
            border.color: Theme.goldEdge
            Text {
                textFormat: Text.PlainText
                id: statusText
                anchors.centerIn: parent
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: root.panel.redeemStatusTxt.text
                color: Theme.text
                font: Theme.messageFont
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
}
