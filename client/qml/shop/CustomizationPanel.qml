pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The customization panel over the profile: three tabs. The avatars and the frames the
// player owns, each previewed with the other half of the current look, in grids that
// scroll by touch; a press chooses one. The name tab: the field, its button and message.
Item {
    id: root
    required property MenuScreenManager manager
    required property AvatarCustomizationPanelManager panel
    visible: manager.avatarCustomizationPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "customizationPanel"
        title: "Customize"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 24
        width: 940
        height: 560

        IconButton {
            objectName: "customizationClose"
            control: root.panel.closeBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        Row {
            x: 60
            y: 52
            spacing: 12
            ArtTab {
                objectName: "customizeAvatarTab"
                control: root.panel.AvatarTabButton
                look: root.panel.AvatarTabButtonImage
                selectedSource: root.panel.SelectedSprite
                icon: "profile"
            }
            ArtTab {
                objectName: "customizeFrameTab"
                control: root.panel.AvatarFrameTabButton
                look: root.panel.AvatarFrameTabButtonImage
                selectedSource: root.panel.SelectedSprite
                icon: "star"
            }
            ArtTab {
                objectName: "customizeNameTab"
                control: root.panel.AvatarInfoTabButton
                look: root.panel.AvatarInfoTabButtonImage
                selectedSource: root.panel.SelectedSprite
                icon: "edit"
            }
        }
        TabWell {
            x: 40
            y: 116
            width: parent.width - 80
            height: parent.height - y - 40

            Repeater {
                model: [
                    { name: "customizeAvatars", title: "Your avatars", more: "More avatars wait in the shop.", page: root.panel.AvatarListPanel, rows: root.panel.avatarList },
                    { name: "customizeFrames", title: "Your frames", more: "More frames wait in the shop.", page: root.panel.AvatarFrameListPanel, rows: root.panel.avatarFrameList }
                ]
                delegate: Item {
                    id: page
                    required property var modelData
                    readonly property C.Node node: modelData.page
                    anchors.fill: parent
                    visible: node.effectiveShown

                    GridView {
                        id: grid
                        objectName: page.modelData.name
                        anchors.fill: parent
                        anchors.margins: 14
                        anchors.bottomMargin: 52
                        cellWidth: 164
                        cellHeight: 172
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: page.modelData.rows
                        Accessible.role: Accessible.List
                        Accessible.name: page.modelData.title
                        delegate: ButtonView {
                            id: choice
                            required property C.Node row
                            readonly property CustomizationRow look: row as CustomizationRow
                            objectName: control.accessibleName
                            control: look.AvatarButton
                            width: 148
                            height: 156
                            focusRadius: 20

                            Rectangle {
                                anchors.fill: parent
                                radius: 20
                                gradient: Theme.nightCard
                                border.width: 2
                                border.color: choice.down ? Theme.focusRing : Theme.goldHairline
                                scale: choice.down ? 0.95 : 1.0
                                Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
                            }
                            AvatarView {
                                item: choice.look
                                anchors.centerIn: parent
                                width: 104
                                height: 104
                            }
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 16
                        text: page.modelData.more
                        color: Theme.textMuted
                        font: Theme.noticeFont
                    }
                }
            }

            // ---- The name tab
            Column {
                objectName: "customizeNamePage"
                visible: root.panel.AvatarInfoEditPanel.effectiveShown
                anchors.centerIn: parent
                width: 560
                spacing: 18

                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Choose the name other players see"
                    color: Theme.textSoft
                    font: Theme.bodyFont
                }
                TextInputView {
                    objectName: "newNameField"
                    control: root.panel.newNameInputField
                    width: parent.width
                }
                ArtButton {
                    objectName: "nameChangeButton"
                    control: root.panel.nameChangeBtn
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 280
                }
                MessageLine {
                    objectName: "nameStatus"
                    line: root.panel.statusText
                    width: parent.width
                }
            }
        }
    }
}
