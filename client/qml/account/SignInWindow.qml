import QtQuick
import Felt
import Felt.Controls as C

// The sign-in window over the login screen: e-mail, password, the login screen's message
// line (where its checks and the server's answer are written), sign in and back.
Item {
    id: root
    required property LoginEmailWindow window
    required property C.Label message
    visible: window.shown

    ModalVeil {}
    ArtPanel {
        objectName: "signInPanel"
        title: "Sign In"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 16
        width: Theme.windowWidth
        height: 400

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 74
            width: parent.width - 120
            spacing: 16
            TextInputView {
                objectName: "signInEmail"
                control: root.window.loginEmailField
                width: parent.width
            }
            TextInputView {
                control: root.window.loginPasswordField
                width: parent.width
            }
            MessageLine {
                objectName: "signInMessage"
                line: root.message
                width: parent.width
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24
                ArtButton {
                    objectName: "signInBack"
                    control: root.window.backBtn
                    kind: "grey"
                    width: 170
                }
                ArtButton {
                    objectName: "signInSubmit"
                    control: root.window.submitBtn
                    width: 250
                }
            }
        }
    }
}
