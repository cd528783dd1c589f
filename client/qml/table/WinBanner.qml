import QtQuick
import Felt
import Felt.Controls as C

// The winning hand's banner over the board: it springs in each time the "WinHand" flag is
// raised or a new winner's hand is named, and glows while it shows.
Item {
    id: root
    required property C.Node node
    required property C.Label caption
    // The animation flags as plain values: the flags are named at run time.
    readonly property var flags: node.animator.flags
    readonly property bool winning: flags.WinHand === true

    visible: node.effectiveShown

    function pop() {
        if (root.visible && root.winning)
            popIn.restart();
    }
    onVisibleChanged: root.pop()
    onWinningChanged: root.pop()
    Connections {
        target: root.caption
        function onTextChanged() { root.pop(); }
    }

    BorderImage {
        id: banner
        objectName: "winBanner"
        width: Math.max(380, text.implicitWidth + 150)
        height: 78
        x: World.stageX(root.node.position.x, width)
        y: World.stageY(root.node.position.y, height)
        source: Theme.nineSliceArt + "ui/win_banner"
        border { left: 70; right: 70; top: 0; bottom: 0 }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text.text

        Text {
            textFormat: Text.PlainText
            id: text
            objectName: "winHandText"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -4
            visible: root.caption.effectiveShown
            text: root.caption.text
            color: Theme.textOnGold
            font: Theme.winHandFont
        }
    }
    ParallelAnimation {
        id: popIn
        objectName: "winBannerSpringIn"
        NumberAnimation { target: banner; property: "scale"; from: 0.4; to: 1; duration: 420; easing.type: Easing.OutBack }
        NumberAnimation { target: banner; property: "opacity"; from: 0; to: 1; duration: 200 }
    }
}
