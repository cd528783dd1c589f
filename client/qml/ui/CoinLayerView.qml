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
        model: view.coinLayer.childNodes
        delegate: Item {
            id: slot
            required property C.Node modelData
            width: view.width
            height: view.height

            // Not stretched: each view keeps its own size and places itself on the stage.
            Loader {
                active: slot.modelData.view === C.Node.BalanceCopyView
                sourceComponent: BalanceCopyView { copy: slot.modelData as BalanceCopy }
            }
            Loader {
                active: slot.modelData.view === C.Node.PictureView
                sourceComponent: CoinView { coin: slot.modelData as C.Picture }
            }
        }
    }
}
