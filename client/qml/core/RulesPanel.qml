pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The rules of Texas Hold'em, opened from the settings sheet: a page that scrolls by touch,
// by the arrow and page keys, and is read out by assistive technology section by section.
Item {
    id: root
    required property SettingsPanelManager panel
    visible: panel.rulesPanel.effectiveShown

    readonly property var sections: [
        {
            title: "The aim",
            body: "Make the best five-card poker hand from your two hole cards and the five "
                + "community cards on the board, or make everyone else fold. The pot goes to the "
                + "best hand at the showdown, or to the last player left."
        },
        {
            title: "Blinds and the dealer button",
            body: "The dealer button moves one seat to the left after every hand. The player to "
                + "the left of the button posts the small blind and the next player the big blind "
                + "(twice the small blind) before any card is dealt, so there is always something "
                + "to play for."
        },
        {
            title: "The betting rounds",
            body: "<b>Pre-flop:</b> everyone receives two cards face down. Betting starts with the "
                + "player left of the big blind.<br><b>Flop:</b> three community cards are turned "
                + "face up, then a second round of betting.<br><b>Turn:</b> a fourth card and a "
                + "third round.<br><b>River:</b> the fifth and last card and the final round. "
                + "From the flop on, betting starts with the first active player left of the button."
        },
        {
            title: "Your choices",
            body: "<b>Fold:</b> give up the hand. <b>Check:</b> pass when nobody has bet in this "
                + "round. <b>Call:</b> match the current bet. <b>Raise:</b> bet more than the "
                + "current bet; the others must call, raise again or fold. <b>All-in:</b> put "
                + "in all your chips; you can only win from each player as much as you put in "
                + "yourself, and any extra goes to a side pot."
        },
        {
            title: "The showdown",
            body: "If more than one player is left after the river, the hands are shown. Each "
                + "player's best five cards out of their seven count; the suits never rank. The "
                + "best hand wins the pot; equal hands split it."
        },
        {
            title: "Hand rankings, from best to worst",
            body: "<b>Royal flush:</b> A K Q J 10 of one suit, as A♠ K♠ Q♠ J♠ 10♠.<br>"
                + "<b>Straight flush:</b> five cards in a row of one suit, as 9♥ 8♥ 7♥ 6♥ 5♥.<br>"
                + "<b>Four of a kind:</b> four cards of one rank, as Q♣ Q♦ Q♥ Q♠.<br>"
                + "<b>Full house:</b> three of a kind and a pair, as 7♠ 7♦ 7♣ K♥ K♠.<br>"
                + "<b>Flush:</b> any five cards of one suit, as A♦ J♦ 8♦ 6♦ 2♦.<br>"
                + "<b>Straight:</b> five cards in a row of mixed suits, as 10♣ 9♦ 8♠ 7♥ 6♣. "
                + "An ace counts high (A K Q J 10) or low (5 4 3 2 A).<br>"
                + "<b>Three of a kind:</b> three cards of one rank, as 5♥ 5♣ 5♠.<br>"
                + "<b>Two pair:</b> two different pairs, as J♠ J♥ 4♦ 4♣.<br>"
                + "<b>One pair:</b> two cards of one rank, as 9♣ 9♦.<br>"
                + "<b>High card:</b> none of the above; the highest card plays.<br>"
                + "When two hands are of the same kind, the higher cards win, and then the "
                + "remaining cards (the kickers) decide."
        }
    ]

    ModalVeil {}
    ArtPanel {
        objectName: "rulesPanel"
        title: "Game Rules"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 22
        width: 1060
        height: 620

        IconButton {
            control: root.panel.rulesBackBtn
            icon: "back"
            kind: "grey"
            x: -10
            y: -10
        }
        Flickable {
            id: page
            x: 56
            y: 64
            width: parent.width - 112
            height: parent.height - 100
            clip: true
            contentHeight: pageText.height
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            Accessible.role: Accessible.Document
            Accessible.name: "Rules of Texas Hold'em"
            Keys.onUpPressed: page.contentY = Math.max(0, page.contentY - 60)
            Keys.onDownPressed: page.contentY = Math.min(page.contentHeight - page.height, page.contentY + 60)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_PageDown)
                    page.contentY = Math.min(page.contentHeight - page.height, page.contentY + page.height);
                else if (event.key === Qt.Key_PageUp)
                    page.contentY = Math.max(0, page.contentY - page.height);
            }

            Column {
                id: pageText
                width: page.width - 24
                spacing: 10
                Repeater {
                    model: root.sections
                    delegate: Column {
                        id: section
                        required property var modelData
                        width: pageText.width
                        spacing: 6
                        Text {
                            textFormat: Text.PlainText
                            text: section.modelData.title
                            color: Theme.gold
                            font: Theme.rulesHeadFont
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            textFormat: Text.StyledText
                            lineHeight: 1.15
                            text: section.modelData.body
                            color: Theme.textSoft
                            font: Theme.rulesFont
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text.replace(/<[^>]+>/g, " ")
                        }
                        Item {
                            width: 1
                            height: 8
                        }
                    }
                }
            }
        }
        Rectangle { // where the page stands, as the page scrolls
            visible: page.contentHeight > page.height
            x: page.x + page.width - 8
            y: page.y + page.visibleArea.yPosition * page.height
            width: 8
            height: page.visibleArea.heightRatio * page.height
            radius: 4
            color: Theme.goldEdge
        }
        FocusRing {
            target: page
        }
    }
}
