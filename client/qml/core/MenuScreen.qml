pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The menu screen: the top bar (the player's avatar, name, level and experience, the chip
// balance and the settings button), the big play card, the feature tiles and the mega spin
// banner; above them the menu's panels, the friends panel with its chat and chip transfer,
// the settings sheet and the rules.
Item {
    id: menu
    objectName: "menuScreen"
    required property C.Node screen
    required property MenuScreenManager manager
    required property SettingsPanelManager settings
    required property C.Label chips
    required property SocialManager social
    required property ShopManager shop
    required property ProgressionManager progression
    required property LobbyManager lobby
    // The animation flags as plain values: the flags are named at run time.
    readonly property var spinFlags: manager.MegaSpinner.animator.flags
    readonly property var settingsFlags: settings.animator.flags
    visible: screen.shown

    Image {
        anchors.fill: parent
        // Decoded only while the screen shows: a full-screen picture held behind the others
        // costs megabytes for nothing.
        source: menu.visible ? Theme.art + "table/bg_menu.svg" : ""
        sourceSize.width: World.width * Theme.artScale
        sourceSize.height: World.height * Theme.artScale
    }

    // ---- The top bar
    Rectangle {
        objectName: "topBar"
        width: parent.width
        height: Theme.topBarHeight
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.navyDeep }
            GradientStop { position: 1.0; color: Theme.navy }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 3
            color: Theme.goldEdge
        }
    }
    ButtonView {
        objectName: "profileButton"
        control: menu.manager.profileAvatarBtn
        x: 16
        y: 8
        width: 440
        height: Theme.topBarHeight - 16
        focusRadius: 16

        AvatarView {
            item: menu.manager.MenuTopAvatarItem
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.topAvatarSize
            height: width
        }
        Text {
            textFormat: Text.PlainText
            objectName: "topPlayerName"
            x: 100
            y: 6
            width: parent.width - x
            elide: Text.ElideRight
            visible: menu.manager.topPlayerName.shown
            text: menu.manager.topPlayerName.text
            color: Theme.text
            font: Theme.nameFont
            style: Text.Raised
            styleColor: Theme.captionShadow
        }
        Row {
            x: 100
            y: 44
            spacing: 10
            Rectangle { // the level badge
                width: levelText.implicitWidth + 20
                height: 26
                radius: 13
                gradient: Theme.goldRibbon
                Text {
                    textFormat: Text.PlainText
                    id: levelText
                    anchors.centerIn: parent
                    text: menu.manager.mainLevelTxt.text
                    color: Theme.textOnGold
                    font: Theme.smallBoldFont
                }
            }
            ProgressBarView {
                anchors.verticalCenter: parent.verticalCenter
                control: menu.manager.mainXPSlider
                width: 130
                height: 16
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: menu.manager.mainXPTxt.text
                color: Theme.textSoft
                font: Theme.smallFont
            }
        }
    }
    BalancePill {
        objectName: "menuBalance"
        figure: menu.chips.text
        visible: menu.chips.shown
        x: World.stageX(menu.chips.position.x, width)
        y: World.stageY(menu.chips.position.y, height)
        Accessible.role: Accessible.StaticText
        Accessible.name: "Chips " + menu.chips.text
    }
    Row { // the jackpot panels' openers
        id: jackpotButtons
        objectName: "jackpotButtons"
        x: parent.width - width - 2 * Theme.iconButtonSize - 56
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: Theme.topBarHeight / 2
        spacing: 12
        IconButton { objectName: "jackpotButton"; control: menu.progression.jackpotPanels.jackPotBtn; icon: "star"; kind: "gold" }
        IconButton { objectName: "bigJackpotButton"; control: menu.progression.jackpotPanels.bigJackPotBtn; icon: "trophy"; kind: "gold" }
    }
    // The ad reward, left of the jackpots; the badge tells sighted players what it pays.
    IconButton {
        objectName: "adRewardButton"
        control: menu.progression.megaSpinDailyManager.adRewardBtn
        icon: "video"
        kind: "green"
        x: jackpotButtons.x - jackpotButtons.spacing - width
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: Theme.topBarHeight / 2

        Rectangle {
            anchors.right: parent.right
            anchors.rightMargin: -6
            y: -6
            width: adBadgeText.implicitWidth + 12
            height: adBadgeText.implicitHeight + 2
            radius: height / 2
            gradient: Theme.goldRibbon
            Text {
                textFormat: Text.PlainText
                id: adBadgeText
                anchors.centerIn: parent
                text: "1M"
                color: Theme.textOnGold
                font: Theme.smallBoldFont
                Accessible.ignored: true
            }
        }
    }
    IconButton {
        objectName: "messagesButton"
        control: menu.social.friendsPanel.messagesMenuBtn
        icon: "messages"
        x: parent.width - 2 * width - 36
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: Theme.topBarHeight / 2
    }
    IconButton {
        objectName: "settingsButton"
        control: menu.manager.settingsBtn
        icon: "settings"
        x: parent.width - width - 20
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: Theme.topBarHeight / 2
    }

    // ---- The play card, the tiles and the mega spin banner
    PlayCard {
        objectName: "playCard"
        manager: menu.manager
        lobby: menu.lobby
        x: 28
        y: 122
        width: 470
        height: 570
    }
    Grid {
        x: 522
        y: 122
        columns: 3
        spacing: 20
        MenuTile { objectName: "friendsTile"; control: menu.social.friendsPanel.friendsMenuBtn; icon: "friends"; width: 230; height: 190 }
        MenuTile { objectName: "achievementsTile"; control: menu.manager.achievementsBtn; icon: "trophy"; width: 230; height: 190 }
        MenuTile { objectName: "leaderboardTile"; control: menu.manager.leaderboardBtn; icon: "leaderboard"; width: 230; height: 190 }
        MenuTile { objectName: "shopTile"; control: menu.manager.shopBtn; icon: "shop"; width: 230; height: 190 }
        MenuTile { objectName: "vipTile"; control: menu.manager.vipBtn; icon: "crown"; width: 230; height: 190 }
        MenuTile { objectName: "dailyRewardTile"; control: menu.manager.dailyRewardBtn; icon: "gift"; width: 230; height: 190 }
    }
    Item {
        x: 522
        y: 542
        width: 730
        height: 150
        visible: menu.manager.MegaSpinner.shown
        // The banner pulses: its node's scale and turn are tweened while the menu is shown.
        scale: menu.manager.MegaSpinner.scale.x
        rotation: -menu.manager.MegaSpinner.rotation
        ButtonView {
            id: spin
            objectName: "megaSpinTile"
            anchors.fill: parent
            control: menu.manager.megaSpinBtn
            focusRadius: 30
            // The banner's face; a press sinks it a little.
            Item {
                anchors.fill: parent
                scale: spin.down ? 0.97 : 1.0
                Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
                // The still part (the card and its texts) is drawn once into a layer at the
                // size it shows, so that each frame of the pulse only moves that one picture
                // (and the wheel) instead of drawing the card's art and text anew. That pays
                // with the software renderer, which Qt 6.4 leaves blank where a layer is
                // drawn at a pixel ratio other than 1; a GPU draws the card as fast without.
                Item {
                    anchors.fill: parent
                    layer.enabled: GraphicsInfo.api === GraphicsInfo.Software && Screen.devicePixelRatio === 1
                    layer.smooth: true
                    layer.textureSize.width: Math.ceil(width * Theme.stageScale * Screen.devicePixelRatio)
                    layer.textureSize.height: Math.ceil(height * Theme.stageScale * Screen.devicePixelRatio)
                    BorderImage {
                        anchors.fill: parent
                        source: Theme.nineSliceArt + "ui/panel"
                        border { left: Theme.panelBorder; right: Theme.panelBorder; top: Theme.panelBorder; bottom: Theme.panelBorder }
                    }
                    Column {
                        x: 190
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - 30
                        spacing: 6
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            elide: Text.ElideRight
                            text: menu.manager.megaSpinBtn.label ? menu.manager.megaSpinBtn.label.text : ""
                            color: Theme.gold
                            font: Theme.titleFont
                            style: Text.Raised
                            styleColor: Theme.captionShadow
                        }
                        // Large text wraps onto a second line.
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: "Spin the wheel once a day for free chips."
                            color: Theme.textSoft
                            font: Theme.noticeFont
                        }
                    }
                }
                Image {
                    id: wheel
                    objectName: "megaSpinWheel"
                    x: 34
                    anchors.verticalCenter: parent.verticalCenter
                    width: 116
                    height: width
                    source: Theme.art + "ui/wheel.svg"
                    sourceSize.width: width * Theme.artScale
                    sourceSize.height: height * Theme.artScale
                    Accessible.ignored: true
                    // The mega spin's idle animation: the wheel turns slowly, in the pulse's
                    // steps, while the banner pulses (not while the client is in the background).
                    rotation: menu.progression.megaSpinDailyManager.wheelTurn
                }
                Image {
                    anchors.horizontalCenter: wheel.horizontalCenter
                    y: wheel.y - 14
                    width: 30
                    height: 38
                    source: Theme.art + "ui/wheel_pointer.svg"
                    sourceSize.width: width * Theme.artScale
                    sourceSize.height: height * Theme.artScale
                    Accessible.ignored: true
                }
            }
        }
    }

    // ---- The menu's panels, the photo panels, the settings sheet and the rules, in that
    // order upwards (the shop is the stage's: the lobby opens it too). A panel is made the first time it opens, so that pictures of
    // panels a player never opens are not decoded.
    LazyView {
        wanted: menu.manager.avaratPanel.effectiveShown
        ProfilePanel {
            anchors.fill: parent
            manager: menu.manager
            shop: menu.shop
        }
    }
    LazyView {
        wanted: menu.manager.avatarCustomizationPanel.effectiveShown
        CustomizationPanel {
            anchors.fill: parent
            manager: menu.manager
            panel: menu.shop.avatarCustomizationPanelManager
        }
    }
    LazyView {
        wanted: menu.progression.dailyRewardPanelManager.panel.effectiveShown
        DailyRewardPanel {
            anchors.fill: parent
            panel: menu.progression.dailyRewardPanelManager
        }
    }
    LazyView {
        wanted: menu.progression.megaSpinDailyManager.panel.effectiveShown
        MegaSpinPanel {
            anchors.fill: parent
            spin: menu.progression.megaSpinDailyManager
        }
    }
    LazyView {
        wanted: menu.social.friendsPanel.effectiveShown
        FriendsPanelView {
            anchors.fill: parent
            panel: menu.social.friendsPanel
        }
    }
    LazyView {
        wanted: menu.social.chatFriendsPanel.effectiveShown
        ChatPanelView {
            anchors.fill: parent
            panel: menu.social.chatFriendsPanel
        }
    }
    LazyView {
        wanted: menu.social.sendChipPanel.effectiveShown
        SendChipPanelView {
            anchors.fill: parent
            panel: menu.social.sendChipPanel
        }
    }
    LazyView {
        wanted: menu.shop.profilePhoto.editPhotoPanel.effectiveShown
        EditPhotoPanel {
            anchors.fill: parent
            photo: menu.shop.profilePhoto
        }
    }
    LazyView {
        wanted: menu.shop.profilePhoto.cameraScreenPanel.effectiveShown
        CameraPanel {
            anchors.fill: parent
            photo: menu.shop.profilePhoto
        }
    }
    LazyView {
        wanted: menu.shop.profilePhoto.picturesPanel.effectiveShown
        PicturesPanel {
            anchors.fill: parent
            photo: menu.shop.profilePhoto
        }
    }
    ProgressionPanels {
        anchors.fill: parent
        progression: menu.progression
    }
    LazyView {
        // The sheet's node shows with the menu; its flag opens it.
        wanted: menu.settings.effectiveShown && menu.settingsFlags.setting === true
        SettingsPanel {
            anchors.fill: parent
            panel: menu.settings
        }
    }
    LazyView {
        wanted: menu.settings.rulesPanel.effectiveShown
        RulesPanel {
            anchors.fill: parent
            panel: menu.settings
        }
    }
}
