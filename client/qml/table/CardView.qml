import QtQuick
import Felt

// One card on the table: its face or back at the card's world place, scaled, tilted and
// turned as the table's routines move it each frame. The table scales every card by
// TableLayout.cardScale, so the picture is drawn that much larger.
Image {
    id: view
    required property Card card

    objectName: "card"
    // A card the table deletes is gone before its view: the view hides until it goes too.
    visible: card !== null && card.effectiveShown
    width: TableLayout.boardCardSize.width / TableLayout.cardScale
    height: TableLayout.boardCardSize.height / TableLayout.cardScale
    x: card ? World.stageX(card.position.x, width) : 0
    y: card ? World.stageY(card.position.y, height) : 0
    opacity: card ? card.opacity : 0
    source: card ? card.source : ""
    sourceSize.width: TableLayout.boardCardSize.width * Theme.artScale
    sourceSize.height: TableLayout.boardCardSize.height * Theme.artScale
    smooth: true
    Accessible.role: Accessible.Graphic
    Accessible.name: card ? card.spokenName : ""
    // World rotations turn +x towards +y, which points up: the stage's turn is the opposite.
    transform: [
        Scale {
            origin.x: view.width / 2
            origin.y: view.height / 2
            xScale: view.card ? view.card.scale.x : 0
            yScale: view.card ? view.card.scale.y : 0
        },
        Rotation {
            origin.x: view.width / 2
            origin.y: view.height / 2
            angle: view.card ? -view.card.rotation : 0
        }
    ]

    Rectangle { // a card outside the hand being shown is darkened
        objectName: "cardDim"
        anchors.fill: parent
        visible: view.card !== null && view.card.dimmed
        radius: width * 0.08
        color: Theme.cardDim
        Accessible.ignored: true
    }
    Rectangle { // a soft shadow under the card, turned and scaled with it
        z: -1
        x: 4
        y: 6
        width: parent.width
        height: parent.height
        radius: width * 0.08
        color: Theme.cardShadow
    }
}
