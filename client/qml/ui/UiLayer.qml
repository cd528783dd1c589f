pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// What the presentation service places under "Canvas" (dialogs, toasts, the no-internet
// notice, the coin layer), drawn in sibling order: the last child on top. Each child names
// the view that draws it; the screens under "Canvas" have views of their own elsewhere.
Item {
    id: overlay
    required property C.Node canvas

    Repeater {
        model: overlay.canvas.childNodes
        delegate: Item {
            id: slot
            required property C.Node modelData
            width: overlay.width
            height: overlay.height

            Loader {
                anchors.fill: parent
                active: slot.modelData.view === C.Node.DialogView
                sourceComponent: DialogView { dialog: slot.modelData as DialogueController }
            }
            Loader {
                anchors.fill: parent
                active: slot.modelData.view === C.Node.ToastView
                sourceComponent: ToastView { toast: slot.modelData as ToastMessage }
            }
            Loader {
                anchors.fill: parent
                active: slot.modelData.view === C.Node.NoInternetView
                sourceComponent: NoInternetView { panel: slot.modelData as NoInternetPanel }
            }
            Loader {
                anchors.fill: parent
                active: slot.modelData.view === C.Node.CoinLayerView
                sourceComponent: CoinLayerView { coinLayer: slot.modelData as CoinLayer }
            }
        }
    }
}
