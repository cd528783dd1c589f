import QtQuick
import Felt
import Felt.Controls as C

// One reel of the mega spin: its window, and either the symbol it shows (scaled and turned
// as the spin routine sets it) or, while it rolls, a strip of every symbol scrolling past.
Item {
    id: reel
    required property C.Picture picture
    // Each reel rolls at its own pace and from its own place on the strip.
    property int phase: 0
    // The animation flags as plain values: the flags are named at run time.
    readonly property var flags: picture.animator.flags
    readonly property bool rolling: flags.rolling === true
    readonly property var strip: ["bar", "seven", "ushape", "apple", "spade", "heart", "diamond", "club"]

    width: 140
    height: 180
    Accessible.role: Accessible.StaticText
    Accessible.name: reel.rolling ? "Reel rolling"
                                  : "Reel " + reel.picture.source.replace("slots/", "").replace(".svg", "")

    Image {
        anchors.fill: parent
        source: Theme.art + "ui/reel.svg"
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }
    Item {
        id: window
        anchors.fill: parent
        anchors.margins: 10
        clip: true

        // The strip scrolls downwards at a steady pace while the reel rolls; the routine's
        // jitter of scale and turn is eased so the machine shakes instead of flickering.
        Column {
            id: column
            visible: reel.rolling
            x: (window.width - width) / 2
            width: window.width * 0.8
            scale: reel.picture.scale.x
            rotation: -reel.picture.rotation
            Behavior on scale { NumberAnimation { duration: 60 } }
            Behavior on rotation { NumberAnimation { duration: 60 } }
            NumberAnimation on y {
                running: reel.rolling
                from: -column.height / 2 - reel.phase * column.width * 3
                to: -reel.phase * column.width * 3
                duration: 400 + reel.phase * 45
                loops: Animation.Infinite
            }
            Repeater {
                model: reel.strip.concat(reel.strip)
                Image {
                    id: symbol
                    required property string modelData
                    width: symbol.parent ? symbol.parent.width : 0
                    height: width
                    source: Theme.art + "slots/" + symbol.modelData + ".svg"
                    sourceSize.width: width * Theme.artScale
                    sourceSize.height: height * Theme.artScale
                    opacity: 0.85
                    Accessible.ignored: true
                }
            }
        }
        Image {
            visible: !reel.rolling && reel.picture.source.length > 0
            anchors.centerIn: parent
            width: window.width * 0.86
            height: width
            source: reel.picture.source.length > 0 ? Theme.art + reel.picture.source : ""
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            scale: reel.picture.scale.x
            rotation: -reel.picture.rotation
            Accessible.ignored: true
        }
        // The glass: a soft shade at the top and bottom edges.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#99000000" }
                GradientStop { position: 0.22; color: "#00000000" }
                GradientStop { position: 0.78; color: "#00000000" }
                GradientStop { position: 1.0; color: "#99000000" }
            }
        }
    }
}
