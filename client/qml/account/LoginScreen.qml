pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The login screen: the logo on the left; on the right the card with the quick ways in
// (guest, Google) and the e-mail form, with the links to the sign-in and create-account
// windows, which open over it.
Item {
    id: login
    objectName: "loginScreen"
    required property C.Node screen
    required property LoginScreenManager form
    required property LoginEmailWindow signInWindow
    required property LoginEmailCreateWindow createWindow
    visible: screen.shown

    Image {
        anchors.fill: parent
        // Decoded only while the screen shows: a full-screen picture held behind the others
        // costs megabytes for nothing.
        source: login.visible ? Theme.art + "table/bg_login.svg" : ""
        sourceSize.width: World.width * Theme.artScale
        sourceSize.height: World.height * Theme.artScale
    }
    Column {
        x: 80
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -20
        width: 480
        spacing: 12
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.loginLogoWidth
            height: width / 2
            source: Theme.art + "logo/felt.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.role: Accessible.Graphic
            Accessible.name: "Felt"
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Texas Hold'em with play chips"
            color: Theme.textSoft
            font: Theme.statusFont
            style: Text.Raised
            styleColor: Theme.captionShadow
        }
    }

    ArtPanel {
        id: card
        title: "Welcome"
        modal: false
        x: 690
        y: 64
        width: 520
        height: 626

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 66
            width: parent.width - 96
            spacing: 12

            ArtButton {
                objectName: "guestButton"
                control: login.form.guestLoginBtn
                kind: "gold"
                width: parent.width
                height: 76
            }
            ArtButton {
                objectName: "googleButton"
                control: login.form.googleGamesBtn
                kind: "blue"
                width: parent.width
                height: 64
                font: Theme.bodyFont
            }
            Item { // "or", between two hairlines
                width: parent.width
                height: 30
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: (parent.width - orText.width) / 2 - 14
                    height: 2
                    color: Theme.divider
                }
                Text {
                    textFormat: Text.PlainText
                    id: orText
                    anchors.centerIn: parent
                    text: "or with your e-mail"
                    color: Theme.textMuted
                    font: Theme.smallFont
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    width: (parent.width - orText.width) / 2 - 14
                    height: 2
                    color: Theme.divider
                }
            }
            TextInputView {
                control: login.form.emailInput
                width: parent.width
            }
            TextInputView {
                control: login.form.passwordInput
                width: parent.width
            }
            MessageLine {
                objectName: "loginMessage"
                line: login.form.errorTxt
                width: parent.width
            }
            ArtButton {
                control: login.form.emailLoginBtn
                width: parent.width
                height: 64
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 18
                LinkButton {
                    objectName: "signInLink"
                    control: login.form.signInWindowBtn
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "·"
                    color: Theme.textMuted
                    font: Theme.captionFont
                }
                LinkButton {
                    objectName: "createAccountLink"
                    control: login.form.createAccountWindowBtn
                }
            }
        }
    }

    // The e-mail windows are made the first time they open: a guest never needs them.
    LazyView {
        wanted: login.signInWindow.effectiveShown
        SignInWindow {
            anchors.fill: parent
            window: login.signInWindow
            message: login.form.errorTxt
        }
    }
    LazyView {
        wanted: login.createWindow.effectiveShown
        CreateAccountWindow {
            anchors.fill: parent
            window: login.createWindow
        }
    }
}
