pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// Each hand's chance to win (and to tie) while the board runs out after the hands were
// turned up, by the seat's stack where a win lands later.
Item {
    id: root
    required property AllInOdds odds

    Repeater {
        model: root.odds.OddsTxt
        delegate: Rectangle {
            id: pill
            required property C.Label modelData
            required property int index
            objectName: "odds" + index
            visible: modelData.effectiveShown && modelData.text.length > 0
            width: oddsText.implicitWidth + 24
            height: oddsText.implicitHeight + 8
            radius: 12
            x: World.stageX(modelData.position.x, width)
            y: World.stageY(modelData.position.y, height)
            color: Theme.pill
            border.color: Theme.goldEdge
            border.width: 2
            Text {
                textFormat: Text.PlainText
                id: oddsText
                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                text: pill.modelData.text
                color: Theme.balanceText
                font: Theme.badgeFont
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: pill.modelData.text
        }
    }
}
