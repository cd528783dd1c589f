pragma ComponentBehavior: Bound
import QtQuick
import Felt

// Table talk: a bubble at each seat while its player's words show, and the talk sheet with
// the quick phrases, the emotes, a line to type and the players to mute. Every line is drawn
// as plain text. On the player's turn the sheet and its veil end above the action panel's
// buttons, which stay bright and pressable.
Item {
    id: root
    required property TableTalk talk
    required property YouPanelManager turn
    readonly property real turnTop: World.height - 16 - Theme.actionButtonHeight - 14

    objectName: "tableTalk"
    visible: talk.effectiveShown

    Repeater {
        model: root.talk.Bubbles
        delegate: Rectangle {
            id: bubble
            required property TalkBubble modelData
            required property int index
            readonly property bool emote: modelData.emote.length > 0
            objectName: "talkBubble" + index
            visible: modelData.effectiveShown
            width: Math.min(Theme.talkBubbleWidth, content.implicitWidth + 28)
            height: content.implicitHeight + 6
            x: World.stageX(modelData.position.x, width)
            y: World.stageY(modelData.position.y, height)
            radius: 16
            color: Theme.talkBubble
            border.color: Theme.goldHairline
            border.width: 2
            // Announced as it shows or changes: who said what.
            Accessible.role: Accessible.AlertMessage
            Accessible.name: modelData.spoken
            Row {
                id: content
                anchors.centerIn: parent
                spacing: 8
                Image {
                    visible: bubble.emote
                    width: bubble.emote ? 40 : 0
                    height: 40
                    anchors.verticalCenter: parent.verticalCenter
                    source: bubble.emote ? Theme.art + "icons/emote_" + bubble.modelData.emote + ".svg" : ""
                    sourceSize.width: 40 * Theme.artScale
                    sourceSize.height: 40 * Theme.artScale
                    Accessible.ignored: true
                }
                // Two lines at most: a longer line is drawn smaller to fit.
                Text {
                    objectName: "talkBubbleText"
                    width: Math.min(implicitWidth, Theme.talkBubbleWidth - 28 - (bubble.emote ? 48 : 0))
                    height: Math.min(implicitHeight, Theme.talkTextHeight)
                    anchors.verticalCenter: parent.verticalCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    fontSizeMode: Text.Fit
                    minimumPixelSize: Theme.px(11)
                    elide: Text.ElideRight
                    text: bubble.modelData.LineTxt.text
                    color: Theme.talkText
                    font: Theme.talkFont
                    Accessible.ignored: true
                }
            }
        }
    }

    // In the corner row, after the players list's button and the sit-out button (230 wide).
    IconButton {
        objectName: "tableTalkButton"
        control: root.talk.TalkBtn
        icon: "chat"
        x: 20 + 4 * (Theme.tableButtonSize + 14) + 230 + 14
        y: 16
        width: Theme.tableButtonSize
        height: Theme.tableButtonSize
    }

    Item {
        anchors.fill: parent
        visible: root.talk.TalkPanel.effectiveShown

        ModalVeil {
            objectName: "tableTalkVeil"
            anchors.fill: undefined
            width: parent.width
            height: root.turn.effectiveShown ? root.turnTop : parent.height
            MouseArea {
                anchors.fill: parent
                onClicked: root.talk.CloseBtn.press()
            }
        }
        ArtPanel {
            id: sheet
            objectName: "tableTalkSheet"
            title: "Table Talk"
            width: 600
            // As tall as its content, within the room above the turn's buttons.
            height: Math.min((root.turn.effectiveShown ? root.turnTop : parent.height) - y - 10,
                             column.implicitHeight + 64 + 30)
            x: 40
            y: 16 + Theme.tableButtonSize + 40

            MouseArea {
                anchors.fill: parent // presses on the sheet stay on it
            }
            IconButton {
                objectName: "tableTalkClose"
                control: root.talk.CloseBtn
                icon: "close"
                kind: "red"
                x: parent.width - width + 10
                y: -10
            }
            Flickable {
                x: 30
                y: 64
                width: parent.width - 60
                height: parent.height - y - 26
                contentHeight: column.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: column
                    width: parent.width
                    spacing: 12
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: root.talk.Phrases
                            delegate: ArtButton {
                                required property TalkChoiceRow row
                                objectName: "talkPhrase"
                                control: row.SendBtn
                                kind: "blue"
                                width: 172
                                height: 52
                                font: Theme.talkFont
                            }
                        }
                    }
                    Row {
                        spacing: 10
                        Repeater {
                            model: root.talk.Emotes
                            delegate: ButtonView {
                                id: emoteButton
                                required property TalkChoiceRow row
                                objectName: "talkEmote"
                                control: row.SendBtn
                                width: 78
                                height: 64
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 14
                                    color: Theme.pill
                                    border.color: Theme.goldHairline
                                    border.width: 2
                                    scale: emoteButton.down ? 0.92 : 1.0
                                    Image {
                                        anchors.centerIn: parent
                                        width: 48
                                        height: 48
                                        source: Theme.art + "icons/emote_" + emoteButton.row.code + ".svg"
                                        sourceSize.width: width * Theme.artScale
                                        sourceSize.height: height * Theme.artScale
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }
                    }
                    Row {
                        spacing: 10
                        TextInputView {
                            objectName: "talkLineField"
                            control: root.talk.LineField
                            width: column.width - sendButton.width - 10
                        }
                        ArtButton {
                            id: sendButton
                            objectName: "talkSendButton"
                            control: root.talk.SendBtn
                            width: 130
                            height: Theme.fieldHeight
                        }
                    }
                    Text {
                        visible: root.talk.TalkersTitle.effectiveShown
                        text: root.talk.TalkersTitle.text
                        color: Theme.textMuted
                        font: Theme.smallBoldFont
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Repeater {
                        model: root.talk.Talkers
                        delegate: Item {
                            id: talker
                            required property TalkerRow row
                            width: column.width
                            height: 56
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - mute.width - 90
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: talker.row.NameTxt.text
                                color: Theme.text
                                font: Theme.captionFont
                            }
                            Text {
                                anchors.right: mute.left
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Mute"
                                color: Theme.textMuted
                                font: Theme.smallFont
                                Accessible.ignored: true
                            }
                            ToggleView {
                                id: mute
                                objectName: "talkMuteToggle"
                                control: talker.row.MuteToggle
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                }
            }
        }
    }
}
