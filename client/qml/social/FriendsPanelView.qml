pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The friends panel: the title ribbon with the current tab's name, the five tabs and the page
// of the current one (friends, invitations, the referral code and redeem, conversations,
// transfers), and the close button.
Item {
    id: root
    required property FriendsPanel panel
    visible: panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "friendsPanel"
        title: root.panel.friendsTitleTxt.text
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 22
        width: 1180
        height: 630

        IconButton {
            objectName: "friendsClose"
            control: root.panel.friendsBackBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        Row {
            id: tabs
            objectName: "friendsTabs"
            x: 44
            y: 64
            spacing: 10
            Accessible.role: Accessible.PageTabList
            Repeater {
                model: root.panel.friendsBtn
                delegate: TabView {
                    required property C.Node modelData
                    objectName: "friendsTab_" + modelData.objectName
                    control: modelData as C.Button
                    selectedLook: root.panel.friendsBtnSprite[1]
                    width: (card.width - 2 * tabs.x - 4 * tabs.spacing) / 5
                }
            }
        }
        Item {
            id: pageArea
            x: 44
            y: tabs.y + Theme.tabHeight + 18
            width: card.width - 2 * x
            height: card.height - y - 52

            // Friends
            SocialList {
                objectName: "friendsList"
                anchors.fill: parent
                visible: (root.panel.friendsTapPanel[0] as C.Node).shown
                rows: root.panel.friendsListObjects
                emptyText: "No friends yet. Open a player's profile at the table to send a friend request."
                delegate: SocialRow {
                    id: friendRow
                    readonly property FriendRow entry: friendRow.row as FriendRow
                    avatar: entry ? entry.AvatarImg : null
                    name: entry ? entry.NameTxt : null
                    playerId: entry ? entry.idvalue : null
                    ArtButton {
                        objectName: "friendChat"
                        control: friendRow.entry ? friendRow.entry.AcceptBtn : null
                        kind: "blue"
                        width: 150
                        height: Theme.rowButtonHeight
                        font: Theme.tabFont
                        Accessible.name: friendRow.entry ? "Chat with " + friendRow.entry.NameTxt.text : ""
                    }
                    ArtButton {
                        objectName: "friendSendChips"
                        control: friendRow.entry ? friendRow.entry.SendChips : null
                        kind: "gold"
                        width: 230
                        height: Theme.rowButtonHeight
                        font: Theme.tabFont
                        Accessible.name: friendRow.entry ? "Send chips to " + friendRow.entry.NameTxt.text : ""
                    }
                }
            }
            // Invitations
            SocialList {
                objectName: "invitationsList"
                anchors.fill: parent
                visible: (root.panel.friendsTapPanel[1] as C.Node).shown
                rows: root.panel.invitationObjects
                emptyText: "No invitations waiting."
                delegate: SocialRow {
                    id: invitationRow
                    readonly property InvitationRow entry: invitationRow.row as InvitationRow
                    avatar: entry ? entry.AvatarImg : null
                    name: entry ? entry.NameTxt : null
                    playerId: entry ? entry.idvalue : null
                    ArtButton {
                        objectName: "invitationAccept"
                        control: invitationRow.entry ? invitationRow.entry.AcceptBtn : null
                        width: 180
                        height: Theme.rowButtonHeight
                        font: Theme.tabFont
                        Accessible.name: invitationRow.entry ? "Accept " + invitationRow.entry.NameTxt.text : ""
                    }
                }
            }
            // Referral and redeem
            ReferralPage {
                anchors.fill: parent
                visible: (root.panel.friendsTapPanel[2] as C.Node).shown
                panel: root.panel
            }
            // Conversations
            SocialList {
                objectName: "messagesList"
                anchors.fill: parent
                visible: (root.panel.friendsTapPanel[3] as C.Node).shown
                rows: root.panel.messagesListObjects
                emptyText: "No conversations yet. Start one from the FRIENDS tab."
                delegate: SocialRow {
                    id: conversationRow
                    readonly property FriendRow entry: conversationRow.row as FriendRow
                    avatar: entry ? entry.AvatarImg : null
                    name: entry ? entry.NameTxt : null
                    playerId: entry ? entry.idvalue : null
                    ArtButton {
                        objectName: "conversationChat"
                        control: conversationRow.entry ? conversationRow.entry.AcceptBtn : null
                        kind: "blue"
                        width: 150
                        height: Theme.rowButtonHeight
                        font: Theme.tabFont
                        Accessible.name: conversationRow.entry ? "Chat with " + conversationRow.entry.NameTxt.text : ""
                    }
                    ArtButton {
                        objectName: "conversationSendChips"
                        control: conversationRow.entry ? conversationRow.entry.SendChips : null
                        kind: "gold"
                        width: 230
                        height: Theme.rowButtonHeight
                        font: Theme.tabFont
                        Accessible.name: conversationRow.entry ? "Send chips to " + conversationRow.entry.NameTxt.text : ""
                    }
                }
            }
            // Transfers
            SocialList {
                objectName: "transfersList"
                anchors.fill: parent
                visible: (root.panel.friendsTapPanel[4] as C.Node).shown
                rows: root.panel.transferListObjects
                emptyText: "No chip transfers yet."
                delegate: TransferRowView {}
            }
        }
    }
}
