import QtQuick
import Felt

// A row of the transfers list: who sent, who received, and how many chips.
RowView {
    id: root
    required property int index
    readonly property TransferRow entry: row as TransferRow

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Theme.socialRowHeight
    Accessible.name: entry ? entry.NameTxt.text + " sent " + entry.AmountTxt.text + " chips to " + entry.NameTxt2.text : ""
    onActiveFocusChanged: {
        if (activeFocus && ListView.view)
            ListView.view.positionViewAtIndex(index, ListView.Contain);
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.buttonRadius
        color: Theme.rowCard
        border.width: 2
        border.color: Theme.rowCardEdge
    }
    Row {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        AvatarDisc {
            picture: root.entry ? root.entry.AvatarImg : null
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: 250
            elide: Text.ElideRight
            text: root.entry ? root.entry.NameTxt.text : ""
            color: Theme.text
            font: Theme.nameFont
            Accessible.ignored: true
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            source: Theme.art + "icons/send_chips.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
        AvatarDisc {
            picture: root.entry ? root.entry.AvatarImg2 : null
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: 250
            elide: Text.ElideRight
            text: root.entry ? root.entry.NameTxt2.text : ""
            color: Theme.text
            font: Theme.nameFont
            Accessible.ignored: true
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        DrawnCoin {
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            markFont: Theme.coinMarkFont
        }
        Text {
            textFormat: Text.PlainText
            objectName: "transferAmount"
            anchors.verticalCenter: parent.verticalCenter
            text: root.entry ? root.entry.AmountTxt.text : ""
            color: Theme.balanceText
            font: Theme.balanceFont
            Accessible.ignored: true
        }
    }
}
