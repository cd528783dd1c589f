pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The in-app shop over the menu: it rises into place while its "InAppAnim" flag is on. The
// back button, the chip balance, the three tabs (chips, frames, avatars) and the selected
// tab's articles in a row that scrolls sideways by touch.
Item {
    id: root
    required property ShopManager shop
    readonly property ShopPanelManager panel: shop.shopPanelManager
    // The animation flags as plain values: the flags are named at run time.
    readonly property var flags: shop.inAppAnimPanel.animator.flags
    // Made on first open with the flag already on: the card is made closed and opens once
    // made, so that it rises as it does on every later opening.
    property bool made: false
    readonly property bool open: made && flags.InAppAnim === true
    Component.onCompleted: made = true
    visible: shop.inAppPanel.effectiveShown

    ModalVeil {
        color: Theme.veilDeep
    }
    ArtPanel {
        id: card
        objectName: "shopPanel"
        title: "Shop"
        visible: root.shop.inAppAnimPanel.effectiveShown
        width: 1200
        height: 610
        x: (parent.width - width) / 2
        y: root.open ? 76 : World.height + 40
        Behavior on y { NumberAnimation { duration: Theme.slideMs; easing.type: Easing.OutCubic } }

        IconButton {
            objectName: "shopBack"
            control: root.shop.shopBackBtn
            icon: "back"
            kind: "red"
            x: -14
            y: -14
        }
        BalancePill {
            objectName: "shopBalance"
            figure: root.shop.inAppChipsTxt.text
            visible: root.shop.inAppChipsTxt.shown
            x: parent.width - width - 40
            y: 26
            width: 300
            Accessible.role: Accessible.StaticText
            Accessible.name: "Chips " + root.shop.inAppChipsTxt.text
        }

        Row {
            x: 60
            y: 66
            spacing: 12
            ArtTab {
                objectName: "shopChipsTab"
                control: root.panel.ShopTabButton
                look: root.panel.ShopTabButtonImage
                selectedSource: root.panel.SelectedSprite
                icon: "shop"
            }
            ArtTab {
                objectName: "shopFramesTab"
                control: root.panel.ShopFramesTabButton
                look: root.panel.ShopFramesTabButtonImage
                selectedSource: root.panel.SelectedSprite
                icon: "star"
            }
            ArtTab {
                objectName: "shopAvatarsTab"
                control: root.panel.ShopAvatarTabButton
                look: root.panel.ShopAvatarTabButtonImage
                selectedSource: root.panel.SelectedSprite
                icon: "profile"
            }
        }
        TabWell {
            id: well
            x: 40
            y: 130
            width: parent.width - 80
            height: parent.height - y - 40

            Repeater {
                model: [
                    { name: "shopChipsList", title: "Chip packs", page: root.panel.ShopCoinsListPanel, rows: root.panel.ShopCoinsList },
                    { name: "shopFramesList", title: "Frames", page: root.panel.ShopFramesListPanel, rows: root.panel.ShopFramesList },
                    { name: "shopAvatarsList", title: "Avatars", page: root.panel.ShopAvatarListPanel, rows: root.panel.ShopAvatarList }
                ]
                delegate: Item {
                    id: page
                    required property var modelData
                    readonly property C.Node node: modelData.page
                    anchors.fill: parent
                    visible: node.effectiveShown

                    ListView {
                        id: list
                        objectName: page.modelData.name
                        anchors.fill: parent
                        anchors.topMargin: 12
                        anchors.bottomMargin: 22
                        leftMargin: 18
                        rightMargin: 18
                        orientation: ListView.Horizontal
                        spacing: 20
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: page.modelData.rows
                        Accessible.role: Accessible.List
                        Accessible.name: page.modelData.title
                        delegate: ShopItemCard {
                            required property C.Node row
                            item: row as ShopItem
                        }
                    }
                    ScrollHint {
                        list: list
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 10
                        width: parent.width - 120
                    }
                }
            }
        }
    }
}
