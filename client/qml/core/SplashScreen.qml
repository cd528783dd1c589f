import QtQuick
import Felt
import Felt.Controls as C

// The splash screen: first the logo fading in on the felt, then the progress part with the
// logo above a line of text and the bar.
Item {
    id: splash
    required property C.Node screen
    required property SplashScreenManager splashManager
    visible: screen.shown

    Image {
        anchors.fill: parent
        // Decoded only while the screen shows: a full-screen picture held behind the others
        // costs megabytes for nothing.
        source: splash.visible ? Theme.art + "table/bg_splash.svg" : ""
        sourceSize.width: World.width * Theme.artScale
        sourceSize.height: World.height * Theme.artScale
    }
    Item {
        anchors.fill: parent
        visible: splash.splashManager.BrandSplashScreen.shown
        Image {
            objectName: "brandLogo"
            anchors.centerIn: parent
            width: Theme.logoWidth
            height: width / 2
            source: Theme.art + "logo/felt.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            visible: splash.splashManager.BrandLogoImage.shown
            opacity: splash.splashManager.BrandLogoImage.opacity
            Accessible.role: Accessible.Graphic
            Accessible.name: "Felt"
        }
    }
    Item {
        anchors.fill: parent
        visible: splash.splashManager.LoadingSplashScreen.shown
        Column {
            anchors.centerIn: parent
            spacing: 26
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
                objectName: "splashText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: splash.splashManager.loadingTxt.shown
                text: splash.splashManager.loadingTxt.text
                color: Theme.text
                font: Theme.statusFont
                style: Text.Raised
                styleColor: Theme.captionShadow
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ProgressBarView {
                anchors.horizontalCenter: parent.horizontalCenter
                control: splash.splashManager.loadingSlider
            }
        }
    }
}
