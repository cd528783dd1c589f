pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The coin flight's layer: the balance copies and the flying coins, above everything and
// never taking a touch, so the UI under a flight stays usable.
Item {
    id: view
    required property CoinLayer coinLayer
    visible: coinLayer.effectiveShown
    enabled: false

    Repeater {
        model: view.coinLayer.childModel
        delegate: Item {
            id: slot
            required property C.Node node
            // The view the child names, as a repeater of one or none: Qt 6.4's Loader
            // cannot create components bound to this file's ids.
            width: view.width
            height: view.height

            // Not stretched: each view keeps its own size and places itself on the stage.
            Repeater {
                model: slot.node.view === C.Node.BalanceCopyView ? 1 : 0
                BalanceCopyView {
                    copy: slot.node as BalanceCopy
                }
            }
            Repeater {
                model: slot.node.view === C.Node.PictureView ? 1 : 0
                CoinView {
                    coin: slot.node as C.Picture
                }
            }
        }
    }
}
