import QtQuick
import Felt

// The stand-in for the balance display while coins land on it: the same pill, placed on the
// display, which shakes and counts up.
BalancePill {
    id: view
    required property BalanceCopy copy

    objectName: "balanceCopy"
    figure: copy.balanceText.text
    visible: copy.effectiveShown
    x: World.stageX(copy.position.x, width)
    y: World.stageY(copy.position.y, height)
    scale: copy.scale.x
    rotation: -copy.rotation
}
