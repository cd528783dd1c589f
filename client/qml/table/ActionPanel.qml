import QtQuick
import Felt

// The local player's action panel in the bottom right corner: fold, then check or call,
// then bet, raise or confirm, each shown as the hand allows; the raise panel opens above.
Item {
    id: panel
    required property YouPanelManager you

    objectName: "actionPanel"
    visible: you.effectiveShown

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 10
        ArtButton {
            objectName: "foldButton"
            control: panel.you.FoldBtnObj
            kind: "red"
            width: Theme.actionButtonWidth
            height: Theme.actionButtonHeight
            font: Theme.actionFont
        }
        ArtButton {
            objectName: "checkButton"
            control: panel.you.CheckBtnObj
            kind: "blue"
            width: Theme.actionButtonWidth
            height: Theme.actionButtonHeight
            font: Theme.actionFont
        }
        // The call shows its amount (or "ALL IN") under the word.
        ButtonView {
            id: call
            objectName: "callButton"
            control: panel.you.CallBtnObj
            width: Theme.actionButtonWidth
            height: Theme.actionButtonHeight
            Accessible.name: "Call " + panel.you.CallBtnText.text
            Accessible.description: panel.you.CallBtnText.exactText
            BorderImage {
                anchors.fill: parent
                source: Theme.nineSliceArt + "ui/button_blue"
                border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
                scale: call.down ? 0.95 : 1.0
                Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
                Column {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -2
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Call"
                        color: "white"
                        style: Text.Raised
                        styleColor: Theme.captionShadow
                        font: Theme.actionFont
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, call.width - 24)
                        elide: Text.ElideRight
                        text: panel.you.CallBtnText.text
                        color: Theme.balanceText
                        style: Text.Raised
                        styleColor: Theme.captionShadow
                        font: Theme.actionAmountFont
                    }
                }
            }
        }
        ArtButton {
            objectName: "betButton"
            control: panel.you.BetBtnObj
            kind: "gold"
            width: Theme.actionButtonWidth
            height: Theme.actionButtonHeight
            font: Theme.actionFont
        }
        ArtButton {
            objectName: "raiseButton"
            control: panel.you.RaiseBtnObj
            kind: "gold"
            width: Theme.actionButtonWidth
            height: Theme.actionButtonHeight
            font: Theme.actionFont
        }
        ArtButton {
            objectName: "confirmButton"
            control: panel.you.ConfirmBtnObj
            kind: "green"
            width: Theme.actionButtonWidth
            height: Theme.actionButtonHeight
            font: Theme.actionFont
        }
    }

    RaisePanel {
        you: panel.you
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 + Theme.actionButtonHeight + 14
    }
}
