pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The VIP panel: three tier cards (Ruby, Platinum, Gold), each with its crown and its
// button, a note on when a new tier shows, and the close button.
Item {
    id: root
    required property VipPanel panel
    visible: panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "vipPanel"
        title: "VIP CLUB"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 22
        width: 1040
        height: 600

        IconButton {
            objectName: "vipClose"
            control: root.panel.vipBackBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        Row {
            id: tiers
            anchors.horizontalCenter: parent.horizontalCenter
            y: 76
            spacing: 28
            Repeater {
                model: [
                    { name: "Ruby", button: root.panel.rubyBtn, face: Theme.rubyCard, tint: "#ff8fa3" },
                    { name: "Platinum", button: root.panel.platinumBtn, face: Theme.platinumCard, tint: Theme.silver },
                    { name: "Gold", button: root.panel.goldBtn, face: Theme.goldCard, tint: "#ffe08a" }
                ]
                delegate: Rectangle {
                    id: tier
                    required property var modelData
                    readonly property C.Button button: modelData.button
                    objectName: "vipTier_" + button.objectName
                    width: 300
                    height: 400
                    radius: Theme.cardRadius
                    gradient: modelData.face
                    border.width: Theme.edgeWidth
                    border.color: Theme.goldEdge
                    Accessible.role: Accessible.Grouping
                    Accessible.name: tier.modelData.name

                    Rectangle { // a soft glow behind the crown
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 26
                        width: 140
                        height: width
                        radius: width / 2
                        color: Theme.tileGlow
                    }
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 40
                        width: 112
                        height: width
                        source: Theme.art + "icons/crown.svg"
                        sourceSize.width: width * Theme.artScale
                        sourceSize.height: height * Theme.artScale
                        Accessible.ignored: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 178
                        text: tier.modelData.name.toUpperCase()
                        color: tier.modelData.tint
                        font: Theme.titleFont
                        style: Text.Raised
                        styleColor: Theme.captionShadow
                        Accessible.ignored: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 236
                        width: parent.width - 40
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        // Short enough for two lines of large text above the button.
                        text: "Its crown shows on your profile."
                        color: Theme.textSoft
                        font: Theme.smallFont
                        Accessible.ignored: true
                    }
                    ArtButton {
                        objectName: "vipBuy"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 24
                        // As wide as the card allows: a tier's name is the caption's longest part.
                        width: parent.width - 32
                        control: tier.button
                        kind: "gold"
                        font: Theme.tileFont
                    }
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Your new tier shows from your next sign-in."
            color: Theme.textMuted
            font: Theme.noticeFont
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
