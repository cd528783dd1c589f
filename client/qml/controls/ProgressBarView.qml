import QtQuick
import Felt
import Felt.Controls as C

// A slider drawn as a progress bar: a gold-edged track filled to the value's place.
Rectangle {
    id: root
    required property C.Slider control

    implicitWidth: Theme.progressWidth
    implicitHeight: Theme.progressHeight
    visible: control.shown
    radius: height / 2
    color: Theme.track
    border.color: Theme.goldEdge
    border.width: 2

    Accessible.role: Accessible.ProgressBar
    Accessible.name: control.accessibleName

    Rectangle {
        objectName: "progressFill"
        x: 3
        y: 3
        height: parent.height - 6
        width: (parent.width - 6) * root.control.normalizedValue
        radius: height / 2
        gradient: Theme.progressFill
    }
}
