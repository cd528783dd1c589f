import QtQuick

// A view made the first time it is wanted and kept from then on: the screens a player has not
// reached yet cost neither start-up time nor memory (their pictures are decoded only when
// they are made). The view is a repeater's single delegate, so it stacks where this stands.
Repeater {
    id: lazy
    required property bool wanted
    property bool made: false

    model: made ? 1 : 0
    onWantedChanged: if (wanted) made = true
    Component.onCompleted: if (wanted) made = true
}
