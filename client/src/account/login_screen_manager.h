#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/text_input.h"

/// @brief The login screen: the e-mail form that registers or signs in in one step, the
/// guest and Google buttons, the links to the two windows and the message line.
///
/// Each time the login screen is shown its inputs and message line are cleared.
class LoginScreenManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(TextInput *emailInput MEMBER emailInput CONSTANT)
    Q_PROPERTY(TextInput *passwordInput MEMBER passwordInput CONSTANT)
    Q_PROPERTY(Label *errorTxt MEMBER errorTxt CONSTANT)
    Q_PROPERTY(Button *emailLoginBtn MEMBER emailLoginBtn CONSTANT)
    Q_PROPERTY(Button *guestLoginBtn MEMBER guestLoginBtn CONSTANT)
    Q_PROPERTY(Button *googleLoginBtn MEMBER googleLoginBtn CONSTANT)
    Q_PROPERTY(Button *googleGamesBtn MEMBER googleGamesBtn CONSTANT)
    Q_PROPERTY(Button *facebookLoginBtn MEMBER facebookLoginBtn CONSTANT)
    Q_PROPERTY(Button *signInWindowBtn MEMBER signInWindowBtn CONSTANT)
    Q_PROPERTY(Button *createAccountWindowBtn MEMBER createAccountWindowBtn CONSTANT)

public:
    /// Placed under @p loginScreen, whose showing clears the form.
    explicit LoginScreenManager(Node *loginScreen);

    /// Writes @p status into the message line.
    void UpdateLoginStatus(const QString &status);

    TextInput *emailInput;
    TextInput *passwordInput;
    Label *errorTxt;
    Button *emailLoginBtn;
    Button *guestLoginBtn;
    /// The web sign-in page in the browser.
    Button *googleLoginBtn;
    /// Google Sign-In through the platform's service.
    Button *googleGamesBtn;
    Button *facebookLoginBtn;
    Button *signInWindowBtn;
    Button *createAccountWindowBtn;

private:
    void clear();
};

/// @brief The sign-in window over the login screen: e-mail and password, submit and back.
class LoginEmailWindow : public Node
{
    Q_OBJECT
    Q_PROPERTY(TextInput *loginEmailField MEMBER loginEmailField CONSTANT)
    Q_PROPERTY(TextInput *loginPasswordField MEMBER loginPasswordField CONSTANT)
    Q_PROPERTY(Button *submitBtn MEMBER submitBtn CONSTANT)
    Q_PROPERTY(Button *backBtn MEMBER backBtn CONSTANT)

public:
    explicit LoginEmailWindow(Node *parent);

    TextInput *loginEmailField;
    TextInput *loginPasswordField;
    Button *submitBtn;
    Button *backBtn;
};

/// @brief The create-account window: e-mail, password twice, its own message line, submit,
/// back, and the link to the sign-in window.
class LoginEmailCreateWindow : public Node
{
    Q_OBJECT
    Q_PROPERTY(TextInput *regEmailField MEMBER regEmailField CONSTANT)
    Q_PROPERTY(TextInput *regPasswordField MEMBER regPasswordField CONSTANT)
    Q_PROPERTY(TextInput *regRPasswordField MEMBER regRPasswordField CONSTANT)
    Q_PROPERTY(Label *regStatusTxt MEMBER regStatusTxt CONSTANT)
    Q_PROPERTY(Button *submitBtn MEMBER submitBtn CONSTANT)
    Q_PROPERTY(Button *backBtn MEMBER backBtn CONSTANT)
    Q_PROPERTY(Button *haveAccountBtn MEMBER haveAccountBtn CONSTANT)

public:
    explicit LoginEmailCreateWindow(Node *parent);

    TextInput *regEmailField;
    TextInput *regPasswordField;
    TextInput *regRPasswordField;
    Label *regStatusTxt;
    Button *submitBtn;
    Button *backBtn;
    Button *haveAccountBtn;
};
