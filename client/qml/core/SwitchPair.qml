import QtQuick
import Felt
import Felt.Controls as C

// A settings switch made of two buttons, one shown while it is on and one while it is off:
// each is drawn as the switch in its state, and pressing the shown one flips it.
Item {
    id: root
    required property C.Button activeButton
    required property C.Button inactiveButton

    width: Theme.toggleWidth
    height: Theme.toggleHeight

    ButtonView {
        anchors.fill: parent
        control: root.activeButton
        focusRadius: height / 2
        Image {
            anchors.fill: parent
            source: Theme.art + "ui/toggle_on.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
    }
    ButtonView {
        anchors.fill: parent
        control: root.inactiveButton
        focusRadius: height / 2
        Image {
            anchors.fill: parent
            source: Theme.art + "ui/toggle_off.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
    }
}
