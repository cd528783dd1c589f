import QtQuick
import Felt

// The stand-in for the balance display while coins land on it: the same pill, placed on the
// display, which shakes and counts up. The copy goes before its view does: the bindings
// hold still once it is gone.
BalancePill {
    id: view
    required property BalanceCopy copy

    objectName: "balanceCopy"
    figure: copy ? copy.balanceText.text : ""
    visible: copy !== null && copy.effectiveShown
    x: copy ? World.stageX(copy.position.x, width) : 0
    y: copy ? World.stageY(copy.position.y, height) : 0
    scale: copy ? copy.scale.x : 1
    rotation: copy ? -copy.rotation : 0
}
