import QtQuick
import Felt

// The create-account window over the login screen: e-mail, the password twice, its own
// message line, create and back, and the way over to the sign-in window.
Item {
    id: root
    required property LoginEmailCreateWindow window
    visible: window.shown

    ModalVeil {}
    ArtPanel {
        objectName: "createAccountPanel"
        title: "Create Account"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 16
        width: Theme.windowWidth
        height: 500

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 70
            width: parent.width - 120
            spacing: 14
            TextInputView {
                objectName: "regEmailField"
                control: root.window.regEmailField
                width: parent.width
            }
            TextInputView {
                objectName: "regPasswordField"
                control: root.window.regPasswordField
                width: parent.width
            }
            TextInputView {
                objectName: "regRPasswordField"
                control: root.window.regRPasswordField
                width: parent.width
            }
            MessageLine {
                objectName: "createAccountMessage"
                line: root.window.regStatusTxt
                width: parent.width
            }
            // The whole width: "Create Account" in large text needs all of it.
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20
                ArtButton {
                    control: root.window.backBtn
                    kind: "grey"
                    width: 140
                }
                ArtButton {
                    objectName: "createAccountSubmit"
                    control: root.window.submitBtn
                    width: 340
                }
            }
            LinkButton {
                anchors.horizontalCenter: parent.horizontalCenter
                control: root.window.haveAccountBtn
            }
        }
    }
}
