import QtQuick
import Felt

// A panel of the generated art: the navy card with its gold edge and, when it has a title,
// the gold ribbon across its top edge. Content goes inside, below the ribbon.
BorderImage {
    id: panel
    property string title: ""
    readonly property int ribbonOverhang: title.length > 0 ? 34 : 0
    // A modal panel keeps the keyboard's Tab among its own controls while it shows.
    property bool modal: true

    source: Theme.nineSliceArt + "ui/panel"
    border { left: Theme.panelBorder; right: Theme.panelBorder; top: Theme.panelBorder; bottom: Theme.panelBorder }

    Accessible.role: Accessible.Dialog
    Accessible.name: title
    onVisibleChanged: if (modal) FocusChain.setOpen(panel, visible, FocusChain.stageLayer)
    // A panel made on its first opening is visible from the start.
    Component.onCompleted: if (modal && visible) FocusChain.setOpen(panel, true, FocusChain.stageLayer)

    BorderImage {
        visible: panel.title.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: -panel.ribbonOverhang
        width: Math.max(360, ribbonText.implicitWidth + 140)
        height: 84
        source: Theme.nineSliceArt + "ui/title_ribbon"
        border { left: 70; right: 70; top: 0; bottom: 0 }
        Text {
            textFormat: Text.PlainText
            id: ribbonText
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -6
            text: panel.title
            color: Theme.textOnGold
            font: Theme.panelTitleFont
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
}
