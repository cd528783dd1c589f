import QtQuick
import Felt

// What the presentation service places under "Canvas" (dialogs, toasts, the no-internet
// notice, the coin layer), drawn in sibling order: the last child on top. Lay it over every
// screen of the stage. World units are the stage's pixels, with the origin in the middle
// of the stage and y pointing up.
Item {
    id: overlay
    required property QtObject canvas

    Repeater {
        model: overlay.canvas ? overlay.canvas.childNodes : []
        delegate: Item {
            id: slot
            required property QtObject modelData
            width: overlay.width
            height: overlay.height

            Loader {
                anchors.fill: parent
                active: slot.modelData instanceof DialogueController
                sourceComponent: DialogView { dialog: slot.modelData }
            }
            Loader {
                anchors.fill: parent
                active: slot.modelData instanceof ToastMessage
                sourceComponent: ToastView { toast: slot.modelData }
            }
            Loader {
                anchors.fill: parent
                active: slot.modelData instanceof NoInternetPanel
                sourceComponent: NoInternetView { panel: slot.modelData }
            }
            Loader {
                anchors.fill: parent
                active: slot.modelData instanceof CoinLayer
                sourceComponent: CoinLayerView { coinLayer: slot.modelData }
            }
        }
    }
}
