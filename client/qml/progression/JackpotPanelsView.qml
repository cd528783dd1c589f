pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The two jackpot information panels, each made the first time it opens. (The bonus wheel's
// panel never opens: nothing sets the times that gate it, so it has no view.)
Item {
    id: root
    required property JackpotPanels panels

    LazyView {
        wanted: root.panels.jackPotPanel.effectiveShown
        JackpotInfoPanel {
            objectName: "jackpotInfo"
            anchors.fill: parent
            panel: root.panels.jackPotPanel
            closeButton: root.panels.jackPotBackBtn
            title: "JACKPOT"
            icon: "star"
            text: "The biggest pot you win in a single hand is your jackpot. The best jackpots rank on the JACKPOT LEADER board."
        }
    }
    LazyView {
        wanted: root.panels.bigJackPotPanel.effectiveShown
        JackpotInfoPanel {
            objectName: "bigJackpotInfo"
            anchors.fill: parent
            panel: root.panels.bigJackPotPanel
            closeButton: root.panels.bigJackPotBackBtn
            title: "BIG JACKPOT"
            icon: "trophy"
            text: "Every pot you win at the tables adds to your big jackpot. The biggest totals rank on the BJP LEADER board."
        }
    }
}
