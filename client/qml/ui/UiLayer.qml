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
        model: overlay.canvas.childModel
        delegate: Item {
            id: slot
            required property C.Node node
            // The view the child names, as a repeater of one or none: Qt 6.4's Loader
            // cannot create components bound to this file's ids.
            width: overlay.width
            height: overlay.height

            Repeater {
                model: slot.node.view === C.Node.DialogView ? 1 : 0
                DialogView {
                    anchors.fill: parent
                    dialog: slot.node as DialogueController
                }
            }
            Repeater {
                model: slot.node.view === C.Node.ToastView ? 1 : 0
                ToastView {
                    anchors.fill: parent
                    toast: slot.node as ToastMessage
                }
            }
            Repeater {
                model: slot.node.view === C.Node.NoInternetView ? 1 : 0
                NoInternetView {
                    anchors.fill: parent
                    panel: slot.node as NoInternetPanel
                }
            }
            Repeater {
                model: slot.node.view === C.Node.CoinLayerView ? 1 : 0
                CoinLayerView {
                    anchors.fill: parent
                    coinLayer: slot.node as CoinLayer
                }
            }
        }
    }
}
