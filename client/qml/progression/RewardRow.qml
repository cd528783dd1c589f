import QtQuick
import Felt
import Felt.Controls as C

// A row of the reward lists: a medallion with the rung (or the referral's count), the prize
// with a coin, and the state on the right: a gold CLAIM button, FINISHED with a check, or
// the grey note to keep playing. A claimable or finished row is lit with a gold edge.
RowView {
    id: root
    required property int index
    required property Item stage
    required property string caption
    required property C.Label figure
    required property C.Label prize
    required property C.Label keep
    required property C.Picture back
    required property C.Button claim
    required property string litLook

    readonly property bool lit: back !== null && back.source === litLook
    readonly property string status: keep ? keep.text : ""

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Theme.socialRowHeight
    action: status === "CLAIM" ? claim : null
    Accessible.name: caption + " " + (figure ? figure.text : "") + ", " + (prize ? prize.text : "") + ", " + status
    onActiveFocusChanged: {
        if (activeFocus && ListView.view)
            ListView.view.positionViewAtIndex(index, ListView.Contain);
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.buttonRadius
        color: Theme.rowCard
        border.width: root.lit ? 3 : 2
        border.color: root.lit ? Theme.gold : Theme.rowCardEdge
    }
    Rectangle { // the medallion
        id: medal
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 74
        height: width
        radius: width / 2
        gradient: root.lit ? Theme.goldRibbon : Theme.nightCard
        border.width: Theme.edgeWidth
        border.color: Theme.goldEdge
        Column {
            anchors.centerIn: parent
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.caption
                color: root.lit ? Theme.textOnGold : Theme.textMuted
                font: Theme.smallBoldFont
                fontSizeMode: Text.HorizontalFit
                width: medal.width - 12
                horizontalAlignment: Text.AlignHCenter
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                objectName: "rewardFigure"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.figure ? root.figure.text : ""
                color: root.lit ? Theme.textOnGold : Theme.text
                font: Theme.nameFont
                Accessible.ignored: true
            }
        }
    }
    Image {
        id: coin
        x: medal.x + medal.width + 28
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: width
        source: Theme.art + "chips/coin.svg"
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }
    Text {
        textFormat: Text.PlainText
        objectName: "rewardPrize"
        x: coin.x + coin.width + 14
        anchors.verticalCenter: parent.verticalCenter
        width: stateArea.x - x - 16
        elide: Text.ElideRight
        text: root.prize ? root.prize.text : ""
        color: Theme.balanceText
        font: Theme.balanceFont
        style: Text.Raised
        styleColor: Theme.captionShadow
        Accessible.ignored: true
    }
    Item {
        id: stateArea
        x: parent.width - width - 16
        anchors.verticalCenter: parent.verticalCenter
        width: 230
        height: Theme.rowButtonHeight

        ArtButton {
            objectName: "rewardClaim"
            anchors.fill: parent
            visible: root.status === "CLAIM"
            control: root.claim
            stage: root.stage
            kind: "gold"
            font: Theme.tabFont
            Accessible.name: "Claim " + (root.prize ? root.prize.text : "")
        }
        Row {
            objectName: "rewardFinished"
            anchors.centerIn: parent
            visible: root.status === "FINISHED"
            spacing: 10
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: width
                source: Theme.art + "icons/check.svg"
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: root.status
                color: Theme.chipAmount
                font: Theme.tabFont
                Accessible.ignored: true
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "rewardKeep"
            anchors.centerIn: parent
            visible: root.status !== "CLAIM" && root.status !== "FINISHED"
            text: root.status
            color: Theme.textMuted
            font: Theme.tabFont
            Accessible.ignored: true
        }
    }
}
