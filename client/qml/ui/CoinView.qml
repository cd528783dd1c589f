pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls

// One flying coin: the coin picture when the layout names a file, else a drawn gold coin.
Item {
    id: view
    required property Picture coin
    readonly property bool hasPicture: picture.status === Image.Ready

    objectName: "coin"
    visible: coin.effectiveShown
    width: Theme.coinSize
    height: Theme.coinSize
    x: World.stageX(coin.position.x, width)
    y: World.stageY(coin.position.y, height)
    scale: coin.scale.x
    opacity: coin.opacity

    Image {
        id: picture
        anchors.fill: parent
        source: view.coin.source.indexOf(":") > 0 ? view.coin.source : ""
        sourceSize.width: 2 * Theme.coinSize
        sourceSize.height: 2 * Theme.coinSize
        smooth: true
        visible: view.hasPicture
    }
    // Made only when there is no picture: a flight's coins are many, and each drawn coin
    // would lay out its own text.
    Repeater {
        model: view.hasPicture ? 0 : 1
        DrawnCoin {
            width: view.width
            height: view.height
        }
    }
}
