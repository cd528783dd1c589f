import QtQuick
import Felt

// The chip transfer to a friend, in two steps on one card: the amount with its send button,
// then the question with the balance after the transfer and the confirm button. Cancel and
// back close it from either step.
Item {
    id: root
    required property SendChipPanel panel
    readonly property bool confirming: panel.secondSubmitBtnObj.shown
    visible: panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "sendChipPanel"
        title: "Send Chips"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 20
        width: 800
        height: 480

        IconButton {
            objectName: "sendChipsBack"
            control: root.panel.sendChipsBackBtn
            icon: "back"
            kind: "grey"
            x: -10
            y: -10
        }
        AvatarDisc {
            id: friend
            picture: root.panel.sendChipsAvatar
            x: 70
            y: 86
            width: 150
            height: 150
        }
        Column { // the balance, after the transfer once it is asked to confirm
            anchors.horizontalCenter: friend.horizontalCenter
            y: friend.y + friend.height + 22
            spacing: 6
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.confirming ? "Balance after" : "Your balance"
                color: Theme.textMuted
                font: Theme.smallBoldFont
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                DrawnCoin {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    markFont: Theme.coinMarkFont
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "sendChipsBalance"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.panel.sendChipsBalanceTxt.shown
                    text: root.panel.sendChipsBalanceTxt.text
                    color: Theme.balanceText
                    font: Theme.balanceFont
                    Accessible.role: Accessible.StaticText
                    Accessible.name: (root.confirming ? "Balance after " : "Your balance ") + text
                }
            }
        }
        Column {
            x: 290
            y: 90
            width: parent.width - x - 60
            spacing: 22
            Text {
                textFormat: Text.PlainText
                objectName: "sendChipsCaption"
                width: parent.width
                wrapMode: Text.WordWrap
                visible: root.panel.sendChipsToTxt.shown
                text: root.panel.sendChipsToTxt.text
                color: Theme.text
                font: root.confirming ? Theme.captionFont : Theme.nameFont
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                textFormat: Text.PlainText
                visible: !root.confirming
                text: "How many chips?"
                color: Theme.textMuted
                font: Theme.smallBoldFont
            }
            TextInputView {
                objectName: "sendChipsField"
                control: root.panel.sendChipsField
                width: parent.width
                inputHints: Qt.ImhDigitsOnly
                // Once asked to confirm, the amount is in the question above.
                visible: control.shown && !root.confirming
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 60
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            spacing: 20
            ArtButton {
                objectName: "sendChipsCancel"
                control: root.panel.sendChipsCancelBtn
                kind: "grey"
            }
            ArtButton {
                objectName: "sendChipsSubmit"
                control: root.panel.firstSubmitBtnObj
            }
            ArtButton {
                objectName: "sendChipsConfirm"
                control: root.panel.secondSubmitBtnObj
                kind: "gold"
            }
        }
    }
}
