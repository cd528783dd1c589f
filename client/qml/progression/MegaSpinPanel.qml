import QtQuick
import Felt
import Felt.Controls as C

// The daily mega spin: the slot machine with its four reels, the time until the next spin
// (or "SPIN AVAILABLE"), the spin button, and the big-win caption after a top prize.
Item {
    id: root
    required property MegaSpinDailyManager spin
    visible: spin.panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "megaSpinPanel"
        title: "Mega Spin"
        anchors.centerIn: parent
        width: 900
        height: 640

        IconButton {
            objectName: "megaSpinClose"
            control: root.spin.closeBtn
            icon: "close"
            kind: "red"
            x: parent.width - width - 18
            y: 18
        }
        Item {
            id: machine
            anchors.horizontalCenter: parent.horizontalCenter
            y: 60
            width: 760
            height: 420
            // The reels sit under the cabinet, whose windows are holes: 140 × 180 each,
            // 168 apart from x = 50, at y = 114.
            Repeater {
                model: root.spin.reels
                SlotReel {
                    required property C.Picture modelData
                    required property int index
                    picture: modelData
                    phase: index
                    x: 50 + index * 168
                    y: 114
                }
            }
            Image {
                anchors.fill: parent
                source: Theme.art + "ui/slot_machine.svg"
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
            // The cabinet's display, under the reels.
            Text {
                textFormat: Text.PlainText
                objectName: "megaSpinStatus"
                x: 200
                y: 340
                width: 360
                height: 50
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.spin.timeStatus.text
                color: text === "SPIN AVAILABLE" ? Theme.chipAmount : Theme.balanceText
                font: Theme.balanceFont
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            // The big win's banner over the marquee, breathing while it shows, so the
            // winning line stays in view.
            Rectangle {
                id: bigWin
                objectName: "megaSpinBigWin"
                visible: root.spin.bigWinTxt.shown
                anchors.horizontalCenter: parent.horizontalCenter
                y: 0
                width: bigWinText.implicitWidth + 80
                height: 96
                radius: 28
                border.width: 5
                border.color: Theme.gold
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#e63a1f7a" }
                    GradientStop { position: 1.0; color: "#e61a0d40" }
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: bigWinText.text
                SequentialAnimation on scale {
                    running: bigWin.visible && PokerManager.ambientMotion
                    loops: Animation.Infinite
                    NumberAnimation { from: 1.0; to: 1.1; duration: 450; easing.type: Easing.InOutSine }
                    NumberAnimation { from: 1.1; to: 1.0; duration: 450; easing.type: Easing.InOutSine }
                }
                Text {
                    textFormat: Text.PlainText
                    id: bigWinText
                    anchors.centerIn: parent
                    text: root.spin.bigWinTxt.text
                    color: Theme.balanceText
                    font.pixelSize: 60
                    font.bold: true
                    font.letterSpacing: 3
                    style: Text.Outline
                    styleColor: Theme.goldDark
                    Accessible.ignored: true
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            y: machine.y + machine.height + 4
            text: "One free spin every 24 hours. Line up sevens for the top prize!"
            color: Theme.textSoft
            font: Theme.noticeFont
        }
        ArtButton {
            objectName: "megaSpinButton"
            control: root.spin.spinButton
            kind: "gold"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 26
            width: 280
            height: 76
        }
    }
}
