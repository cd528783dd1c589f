pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The raise panel: the amount at the top, a slider from the smallest raise (bottom) to the
// whole stack (top) with its four marks, more and less beside it, and under it the quick
// bets (half the pot, three quarters, the pot), then half, full and all in; the close
// button on its corner.
ArtPanel {
    id: panel
    required property YouPanelManager you

    objectName: "raisePanel"
    modal: false
    visible: you.RaisePanel.effectiveShown
    width: Theme.raisePanelWidth
    height: Theme.raisePanelHeight
    Accessible.name: "Raise"

    // Presses on the panel stay on it.
    MouseArea {
        anchors.fill: parent
    }
    Text {
        textFormat: Text.PlainText
        objectName: "raiseAmount"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 26
        width: parent.width - 90
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.px(18)
        text: panel.you.RaisePanelTitleTxt.text
        color: Theme.gold
        font: Theme.raiseAmountFont
        style: Text.Raised
        styleColor: Theme.captionShadow
        Accessible.role: Accessible.StaticText
        Accessible.name: "Raise to " + text
        Accessible.description: panel.you.RaisePanelTitleTxt.exactText
    }
    IconButton {
        objectName: "raiseCloseButton"
        control: panel.you.RaisePanelCloseBtn
        icon: "close"
        kind: "red"
        width: 48
        height: 48
        x: parent.width - width - 14
        y: 16
    }

    // The slider, standing: its track runs from the bottom (the smallest raise) up.
    SliderView {
        id: track
        objectName: "raiseSlider"
        control: panel.you.RaisePanelSlider
        vertical: true
        x: 30
        y: 84
        width: 56
        height: 250
    }
    // The four marks, from a quarter of the stack to all in, up the track.
    Repeater {
        model: panel.you.RaisePanelSliderValues
        delegate: Text {
            textFormat: Text.PlainText
            required property C.Label modelData
            required property int index
            x: track.x + track.width + 8
            // The handle's centre travels the track less half a handle at each end.
            y: track.y + track.height - track.width / 2 - (track.height - track.width) * (index + 1) / 4
                - height / 2
            width: 80
            elide: Text.ElideRight
            visible: modelData.effectiveShown
            text: modelData.text
            color: Theme.textSoft
            font: Theme.smallBoldFont
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.text
            Accessible.description: modelData.exactText
        }
    }
    Column {
        x: parent.width - width - 24
        y: 110
        spacing: 18
        IconButton {
            objectName: "raisePlusButton"
            control: panel.you.PlusBtn
            icon: "plus"
        }
        IconButton {
            objectName: "raiseMinusButton"
            control: panel.you.MinusBtn
            icon: "minus"
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - height - 28
        spacing: 8
        Row {
            spacing: 6
            Repeater {
                model: panel.you.QuickBetBtns
                delegate: QuickBetButton {
                    required property C.Button modelData
                    required property int index
                    objectName: "quickBetButton" + index
                    control: modelData
                    amount: panel.you.QuickBetTxts[index]
                }
            }
        }
        Row {
            spacing: 8
            ArtButton {
                objectName: "halfPotButton"
                control: panel.you.HalfPotBtn
                kind: "blue"
                width: 125
                height: 56
                font: Theme.smallBoldFont
            }
            ArtButton {
                objectName: "fullPotButton"
                control: panel.you.FullPotBtn
                kind: "blue"
                width: 125
                height: 56
                font: Theme.smallBoldFont
            }
        }
        ArtButton {
            objectName: "allInButton"
            control: panel.you.AllInRaisePanelBtn
            kind: "red"
            width: 258
            height: 56
            font: Theme.smallBoldFont
        }
    }
}
