pragma Singleton
import QtQuick
import Felt

// The one home of the client's look: colours, gradients, fonts and the sizes of the shared
// pieces. Layout positions are not here: they come from World and the table layout.
QtObject {
    // Surfaces.
    readonly property color window: "#05140d"
    readonly property color veil: "#a8000000"
    readonly property color veilDeep: "#d9060d0a"
    readonly property color shadow: "#70000000"
    readonly property color pill: "#eb101a16"
    // Opaque: the balance copy hides the display it covers.
    readonly property color balancePill: "#141c18"

    // Gold and text.
    readonly property color gold: "#e0b64a"
    readonly property color goldEdge: "#c9a44c"
    readonly property color goldDark: "#8a6314"
    readonly property color goldHairline: "#55f3d98a"
    readonly property color text: "#fff4d6"
    readonly property color textSoft: "#d8ebe0"
    readonly property color textMuted: "#b8c9c1"
    readonly property color textOnGold: "#4a2f05"
    readonly property color balanceText: "#ffe08a"
    readonly property color captionShadow: "#60000000"
    readonly property color gloss: "#40ffffff"
    readonly property color focusRing: "#fff0b0"
    readonly property color signal: "#e8d9a8"
    readonly property color alert: "#e0564a"
    readonly property color message: "#ff9a86"

    // The coin, drawn where no coin picture is named.
    readonly property color coinEdge: "#8a5a0c"
    readonly property color coinRing: "#c08a1e"
    readonly property Gradient coinFace: Gradient {
        GradientStop { position: 0.0; color: "#fff3b0" }
        GradientStop { position: 0.45; color: "#f0bf3a" }
        GradientStop { position: 1.0; color: "#b57a14" }
    }

    // Panels.
    readonly property Gradient feltCard: Gradient {
        GradientStop { position: 0.0; color: "#1d6b49" }
        GradientStop { position: 1.0; color: "#0c3523" }
    }
    readonly property color nightEdge: "#1a2b26"
    readonly property Gradient nightCard: Gradient {
        GradientStop { position: 0.0; color: "#1a2b26" }
        GradientStop { position: 1.0; color: "#0b1512" }
    }
    readonly property Gradient goldRibbon: Gradient {
        GradientStop { position: 0.0; color: "#fff0b0" }
        GradientStop { position: 0.5; color: "#e6b84a" }
        GradientStop { position: 1.0; color: "#b9861f" }
    }
    readonly property Gradient progressFill: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: "#e0b64a" }
        GradientStop { position: 1.0; color: "#fff0b0" }
    }
    readonly property color track: "#3a2f1c"

    // Buttons: a face and an edge for each kind.
    readonly property Gradient confirmFace: Gradient {
        GradientStop { position: 0.0; color: "#5fcf6a" }
        GradientStop { position: 1.0; color: "#23813a" }
    }
    readonly property color confirmEdge: "#145224"
    readonly property Gradient dangerFace: Gradient {
        GradientStop { position: 0.0; color: "#e0675a" }
        GradientStop { position: 1.0; color: "#9c2a24" }
    }
    readonly property color dangerEdge: "#5e1612"
    readonly property Gradient closeFace: Gradient {
        GradientStop { position: 0.0; color: "#e6685b" }
        GradientStop { position: 1.0; color: "#a3231c" }
    }
    readonly property color closeEdge: "#fff0c0"

    // The generated art, and the widths of the borders its nine-slice pictures keep.
    readonly property string art: "qrc:/assets/"
    // The pictures a BorderImage draws, by the same names without ".svg" (see the build's
    // note on nine-slice pictures): their borders then count the picture's own pixels at
    // every device pixel ratio.
    readonly property string nineSliceArt: "qrc:/assets/nine_slice/"
    // Pictures are rasterised at the device pixels they cover: the stage's scale in the window
    // times the screen's pixel ratio (both set by the window), rounded up to a quarter so that
    // resizing the window decodes them again only at each step. A picture decoded finer than
    // it shows costs memory for nothing (1.5 times finer is 2.25 times the pixels). At most
    // twice the stage (a full-screen picture of 2560×1440, 15 MB decoded): beyond that a
    // full-screen picture would pass Qt's limit on the size of one decoded picture.
    property real pixelRatio: 1.0
    readonly property real artScale: Math.min(2, Math.max(0.5, Math.ceil(stageScale * pixelRatio * 4) / 4))
    readonly property int panelBorder: 48
    readonly property int buttonBorder: 28
    // A button's caption may reach into the rounded ends of its face, not over their edge.
    readonly property int buttonCaptionInset: 14
    readonly property int inputBorder: 20
    // The catalogue's frames are drawn this much larger than the avatar they surround.
    readonly property real frameOverAvatar: 1.25
    readonly property color navy: "#1e2856"
    readonly property color navyDeep: "#141a3a"
    readonly property color tileGlow: "#33ffd75e"
    readonly property color link: "#ffe08a"
    readonly property color divider: "#55ffd75e"

    // The social lists and the chat.
    readonly property color rowCard: "#c40c1230"
    readonly property color rowCardEdge: "#44f3d98a"
    readonly property color avatarRing: "#e0b64a"
    readonly property color avatarBack: "#2a3670"
    readonly property color chipAmount: "#8ff0a0"
    readonly property Gradient ownBubble: Gradient {
        GradientStop { position: 0.0; color: "#2f9a4a" }
        GradientStop { position: 1.0; color: "#1d6b33" }
    }
    readonly property Gradient otherBubble: Gradient {
        GradientStop { position: 0.0; color: "#34418a" }
        GradientStop { position: 1.0; color: "#232d66" }
    }
    readonly property color codeBox: "#e6070b22"

    // The progression panels: the leaderboard's medals and the VIP tiers.
    readonly property color silver: "#d5dbe3"
    readonly property color bronze: "#d08a4e"
    readonly property Gradient rubyCard: Gradient {
        GradientStop { position: 0.0; color: "#b3263f" }
        GradientStop { position: 1.0; color: "#4a0a18" }
    }
    readonly property Gradient platinumCard: Gradient {
        GradientStop { position: 0.0; color: "#7d8da3" }
        GradientStop { position: 1.0; color: "#283242" }
    }
    readonly property Gradient goldCard: Gradient {
        GradientStop { position: 0.0; color: "#c7952c" }
        GradientStop { position: 1.0; color: "#5a3a08" }
    }

    // Text sizes. Each font is designed in stage pixels; it grows with the platform's text
    // scale and the player's "large text" choice, and never shows smaller than
    // minimumTextPixels device-independent pixels once the stage is scaled into the window
    // (a phone in landscape shows the stage at about half its size). The window sets
    // stageScale and the stage sets largeText.
    property real stageScale: 1.0
    property bool largeText: false
    readonly property real largeTextFactor: 1.2
    readonly property real textScale: PlatformText.scale * (largeText ? largeTextFactor : 1.0)
    readonly property real minimumTextPixels: 12
    function px(designed: real): int {
        return Math.ceil(Math.max(designed * textScale, minimumTextPixels / stageScale));
    }
    // The smallest press target, in device-independent pixels (a fingertip); a control's
    // view that is drawn smaller takes presses around it up to this size.
    readonly property real minimumTouchTarget: 44
    // How far beyond each side of a view @p size stage pixels long its press area reaches.
    function touchMargin(size: real): real {
        return Math.max(0, (minimumTouchTarget / stageScale - size) / 2);
    }

    // Fonts.
    readonly property font titleFont: Qt.font({ pixelSize: px(38), bold: true })
    readonly property font noticeTitleFont: Qt.font({ pixelSize: px(36), bold: true })
    readonly property font headerFont: Qt.font({ pixelSize: px(28), bold: true, letterSpacing: 2 })
    readonly property font captionFont: Qt.font({ pixelSize: px(28), bold: true })
    readonly property font bodyFont: Qt.font({ pixelSize: px(26) })
    readonly property font noticeFont: Qt.font({ pixelSize: px(24) })
    readonly property font statusFont: Qt.font({ pixelSize: px(30) })
    readonly property font balanceFont: Qt.font({ pixelSize: px(30), bold: true })
    readonly property font coinMarkFont: Qt.font({ pixelSize: px(22), bold: true })
    readonly property font bigCoinMarkFont: Qt.font({ pixelSize: px(24), bold: true })
    readonly property font panelTitleFont: Qt.font({ pixelSize: px(34), bold: true, letterSpacing: 1 })
    readonly property font tileFont: Qt.font({ pixelSize: px(24), bold: true })
    readonly property font playTitleFont: Qt.font({ pixelSize: px(44), bold: true, letterSpacing: 1 })
    readonly property font nameFont: Qt.font({ pixelSize: px(26), bold: true })
    readonly property font smallFont: Qt.font({ pixelSize: px(20) })
    readonly property font smallBoldFont: Qt.font({ pixelSize: px(20), bold: true })
    readonly property font linkFont: Qt.font({ pixelSize: px(24), bold: true, underline: true })
    readonly property font messageFont: Qt.font({ pixelSize: px(22), bold: true })
    readonly property font rulesHeadFont: Qt.font({ pixelSize: px(28), bold: true })
    readonly property font rulesFont: Qt.font({ pixelSize: px(22) })
    readonly property font tabFont: Qt.font({ pixelSize: px(22), bold: true, letterSpacing: 1 })
    readonly property font codeFont: Qt.font({ pixelSize: px(46), bold: true, letterSpacing: 6 })
    readonly property font chatFont: Qt.font({ pixelSize: px(22) })

    // Sizes, in stage pixels.
    readonly property int buttonWidth: 230
    readonly property int buttonHeight: 70
    readonly property int buttonRadius: 18
    readonly property int closeSize: 58
    readonly property int cardRadius: 28
    readonly property int edgeWidth: 3
    readonly property int focusWidth: 3
    readonly property int coinSize: 40
    readonly property int balanceWidth: 360
    readonly property int balanceHeight: 58
    readonly property int toastMaxWidth: 860
    readonly property int logoWidth: 640
    readonly property int loginLogoWidth: 460
    readonly property int progressWidth: 520
    readonly property int progressHeight: 22
    readonly property int switchHeight: 44
    // The switch art's size (2:1).
    readonly property int toggleWidth: 112
    readonly property int toggleHeight: 56
    readonly property int fieldHeight: 60
    readonly property int rowHeight: 72
    readonly property int pressFeedbackMs: 80
    readonly property int slideMs: 280
    readonly property int topBarHeight: 96
    readonly property int topAvatarSize: 64
    readonly property int iconButtonSize: 64
    readonly property int tileIconSize: 80
    readonly property int windowWidth: 620
    readonly property int sheetWidth: 460
    readonly property int socialRowHeight: 96
    readonly property int socialAvatarSize: 72
    readonly property int tabHeight: 62
    // The borders the tab art keeps.
    readonly property int tabBorder: 26
    readonly property int rowButtonHeight: 62

    // The table.
    readonly property color timerRing: "#62e052"
    readonly property color timerWarning: "#ff5a3c"
    // The time bank's ring, after the turn time: a colour apart from both of the above.
    readonly property color timeBankRing: "#4fa8ff"
    readonly property color timerTrack: "#88000000"
    readonly property color seatPlate: "#e6101a16"
    readonly property color winText: "#ffe08a"
    readonly property color cardShadow: "#55000000"
    // A card outside the hand being shown, and the light on the winner's seat.
    readonly property color cardDim: "#99000000"
    readonly property color winnerGlow: "#55ffd75e"
    readonly property color captionPlate: "#cc0a1a12"
    readonly property int seatAvatarSize: 88
    readonly property int seatPlateWidth: 168
    readonly property int winCaptionWidth: 600
    // Larger text widens the plate (and the layout that keeps clear of it).
    readonly property real seatPlateShownWidth: seatPlateWidth * Math.max(1, px(20) / 20)
    readonly property int seatPlateHeight: 56
    readonly property int timerWidth: 9
    readonly property int dealerSize: 34
    readonly property int badgeWidth: 92
    readonly property int badgeHeight: 33
    readonly property int actionButtonWidth: 156
    readonly property int actionButtonHeight: 74
    readonly property int raisePanelWidth: 300
    readonly property int raisePanelHeight: 584
    readonly property int tableButtonSize: 60
    // A table-talk bubble at a seat: a short line wraps within this width.
    readonly property int talkBubbleWidth: 210
    // Room for two lines of the talk font at its normal size; larger text is drawn smaller
    // to fit (or cut short), so the bubble never grows onto the cards round it.
    readonly property int talkTextHeight: 40
    readonly property color talkBubble: "#f2fbf6e6"
    readonly property color talkText: "#1d2a22"
    readonly property font talkFont: Qt.font({ pixelSize: px(18), bold: true })
    readonly property font seatNameFont: Qt.font({ pixelSize: px(18), bold: true })
    readonly property font seatChipsFont: Qt.font({ pixelSize: px(20), bold: true })
    readonly property font badgeFont: Qt.font({ pixelSize: px(19), bold: true })
    readonly property font potFont: Qt.font({ pixelSize: px(24), bold: true })
    readonly property font winHandFont: Qt.font({ pixelSize: px(30), bold: true, letterSpacing: 1 })
    readonly property font winShareFont: Qt.font({ pixelSize: px(30), bold: true })
    readonly property font winCaptionFont: Qt.font({ pixelSize: px(18), bold: true })
    readonly property font actionFont: Qt.font({ pixelSize: px(22), bold: true })
    readonly property font actionAmountFont: Qt.font({ pixelSize: px(18), bold: true })
    readonly property font raiseAmountFont: Qt.font({ pixelSize: px(34), bold: true })
    readonly property font stakeFont: Qt.font({ pixelSize: px(36), bold: true })
}
