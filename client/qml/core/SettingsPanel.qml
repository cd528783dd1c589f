pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The settings sheet: it slides in from the right edge while its "setting" flag is on and
// out when it goes off. Music, sound and vibration switches, mute all, the turn alert, large
// text, less motion, the rules, sign-out and exit. A press beside the open sheet closes it, as
// its close button does.
Item {
    id: root
    required property SettingsPanelManager panel
    // The animation flags as plain values: the flags are named at run time.
    readonly property var flags: panel.animator.flags
    // Made on first open with the flag already on: the sheet is made closed and opens once
    // made, so that it slides in as it does on every later opening.
    property bool made: false
    readonly property bool open: made && flags.setting === true
    Component.onCompleted: made = true
    visible: panel.effectiveShown && (open || sheet.x < width)

    // A switch of the sheet: its icon (if any), its title and the switch, named toggleName.
    component ToggleRow: Item {
        id: row
        property string toggleName
        property string title
        property string icon
        required property C.Toggle control
        width: parent.width
        height: 56
        Image {
            visible: row.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            source: row.icon === "" ? "" : Theme.art + "icons/" + row.icon + ".svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            x: 62
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - toggle.width - 8
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.px(20)
            elide: Text.ElideRight
            text: row.title
            color: Theme.text
            font: Theme.captionFont
        }
        ToggleView {
            id: toggle
            objectName: row.toggleName
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            control: row.control
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.veil
        opacity: root.open ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.slideMs } }
        MouseArea {
            anchors.fill: parent
            onClicked: root.panel.closeBtn.press()
        }
    }
    ArtPanel {
        id: sheet
        objectName: "settingsSheet"
        title: "Settings"
        width: Theme.sheetWidth
        height: parent.height - 80
        y: 60
        // From the stage's fixed width: the parent's grows from nothing as the layout loads, which
        // would slide the closed sheet across the screen.
        x: root.open ? World.width - width - 16 : World.width + 16
        Behavior on x { NumberAnimation { duration: Theme.slideMs; easing.type: Easing.OutCubic } }

        MouseArea {
            anchors.fill: parent // presses on the sheet stay on it
        }
        IconButton {
            control: root.panel.closeBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 10
            y: -10
        }
        Column {
            x: 40
            y: 70
            width: parent.width - 80
            // Eight switches, the rules and the sign-out row: the rows touch, each as tall
            // as its switch.
            spacing: 0

            Repeater {
                model: [
                    { title: "Music", on: root.panel.MusicActive, off: root.panel.MusicInactive, icon: "music" },
                    { title: "Sound", on: root.panel.SoundActive, off: root.panel.SoundInactive, icon: "sound" },
                    { title: "Vibration", on: root.panel.VibrationActive, off: root.panel.VibrationInactive, icon: "vibration" }
                ]
                delegate: Item {
                    id: row
                    required property var modelData
                    width: parent.width
                    height: 56
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        height: 44
                        source: Theme.art + "icons/" + row.modelData.icon
                            + (row.modelData.off.shown ? "_off" : "_on") + ".svg"
                        sourceSize.width: width * Theme.artScale
                        sourceSize.height: height * Theme.artScale
                        Accessible.ignored: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        x: 62
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.title
                        color: Theme.text
                        font: Theme.captionFont
                    }
                    SwitchPair {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        activeButton: row.modelData.on
                        inactiveButton: row.modelData.off
                    }
                }
            }
            ToggleRow {
                title: "Mute All"
                icon: "sound_off"
                control: root.panel.muteAllToggle
            }
            ToggleRow {
                toggleName: "turnAlertToggle"
                title: "Turn Alert"
                icon: "clock"
                control: root.panel.turnAlertToggle
            }
            ToggleRow {
                toggleName: "tableTalkToggle"
                title: "Table Talk"
                icon: "chat"
                control: root.panel.tableTalkToggle
            }
            ToggleRow {
                toggleName: "largeTextToggle"
                title: "Large Text"
                control: root.panel.largeTextToggle
            }
            ToggleRow {
                toggleName: "lessMotionToggle"
                title: "Less Motion"
                control: root.panel.lessMotionToggle
            }
            Rectangle {
                width: parent.width
                height: 2
                color: Theme.divider
            }
            ArtButton {
                objectName: "rulesButton"
                control: root.panel.rulesBtn
                kind: "blue"
                width: parent.width
                height: 58
            }
            Row {
                width: parent.width
                spacing: 8
                // "Sign Out" is twice as long as "Exit": the row is shared to fit both
                // captions whole, large text too.
                ArtButton {
                    objectName: "logoutButton"
                    control: root.panel.logoutBtn
                    kind: "gold"
                    width: (parent.width - parent.spacing) * 0.6
                    height: 58
                }
                ArtButton {
                    control: root.panel.exitAppBtn
                    kind: "red"
                    width: (parent.width - parent.spacing) * 0.4
                    height: 58
                }
            }
        }
    }
}
