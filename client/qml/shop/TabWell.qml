import QtQuick
import Felt

// The recessed area under a row of tabs, where the selected tab's page is drawn.
Rectangle {
    radius: 18
    color: Theme.navyDeep
    border.width: 2
    border.color: Theme.goldHairline
}
