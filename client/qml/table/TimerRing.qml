import QtQuick
import QtQuick.Shapes
import Felt
import Felt.Controls as C

// The turn timer round an avatar: a ring that empties clockwise as the turn runs out, and
// turns red and pulses for the last stretch. The time bank's ring keeps its own colour and
// only pulses.
Item {
    id: ring
    required property C.Picture timer
    property bool timeBank: false
    // The seat's warning sound plays at the same moment.
    readonly property bool warning: timer.fillAmount < 0.3
    readonly property real radius: width / 2 - Theme.timerWidth / 2
    // The arc is drawn again when its end has moved a whole pixel on screen, not at every
    // frame: over a turn of several seconds it moves a few dozen pixels a second.
    readonly property real pixels: Math.max(1, Math.round(2 * Math.PI * radius * Theme.stageScale * Screen.devicePixelRatio))
    readonly property real shownFill: Math.ceil(timer.fillAmount * pixels) / pixels

    objectName: "timerRing"
    visible: timer.effectiveShown && timer.fillAmount > 0
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        // Multisampled on a GPU for smooth edges; the software renderer draws the arcs
        // smooth itself, and Qt 6.4's leaves a layer blank at a pixel ratio other than 1.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        ShapePath {
            strokeColor: Theme.timerTrack
            strokeWidth: Theme.timerWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.timeBank ? Theme.timeBankRing : ring.warning ? Theme.timerWarning : Theme.timerRing
            strokeWidth: Theme.timerWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * ring.shownFill
            }
        }
    }
    // The pulse grows the ring by a whole pixel a step (about 25 steps a second).
    property real pulse
    scale: warningPulse.running ? Math.round(pulse * width) / width : 1
    SequentialAnimation on pulse {
        id: warningPulse
        running: ring.visible && ring.warning
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 1.06; duration: 260; easing.type: Easing.OutQuad }
        NumberAnimation { from: 1.06; to: 1; duration: 260; easing.type: Easing.InQuad }
    }
}
