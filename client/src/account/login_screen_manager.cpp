/*
 * Builds the controls of the login form and of the two e-mail windows: placeholders, captions,
 * password masking and the Enter key. Nothing here signs in or checks input; Enter only presses a
 * form's submit button, so whatever is connected to that button handles the click and the key
 * alike. The login form is emptied each time its screen is shown, while the two windows start
 * hidden and take no part in that clearing.
 */
#include "account/login_screen_manager.h"

namespace {

// Enter in any of a form's @p fields does what its @p submit button does.
void submitOnEnter(std::initializer_list<TextInput *> fields, Button *submit)
{
    // The handler runs long after this call returns, so it keeps its own copy of the button
    // pointer; the button must therefore live as long as the fields can submit.
    for (TextInput *field : fields)
        field->onSubmit([submit](const QString &) { submit->press(); });
}

} // namespace

LoginScreenManager::LoginScreenManager(Node *loginScreen)
    : Node(loginScreen)
    , emailInput(make<TextInput>("emailInput"))
    , passwordInput(make<TextInput>("passwordInput"))
    , errorTxt(make<Label>("errorTxt"))
    , emailLoginBtn(make<Button>("emailLoginBtn"))
    , guestLoginBtn(make<Button>("guestLoginBtn"))
    , googleLoginBtn(make<Button>("googleLoginBtn"))
    , googleGamesBtn(make<Button>("googleGamesBtn"))
    , facebookLoginBtn(make<Button>("facebookLoginBtn"))
    , signInWindowBtn(make<Button>("signInWindowBtn"))
    , createAccountWindowBtn(make<Button>("createAccountWindowBtn"))
{
    setObjectName(QStringLiteral("loginScreenManager"));
    setParentNode(loginScreen, Placement::KeepLocal);
    passwordInput->setPassword(true);
    emailInput->setPlaceholder(QStringLiteral("E-mail"));
    passwordInput->setPlaceholder(QStringLiteral("Password"));
    captioned(emailLoginBtn, QStringLiteral("Continue"));
    captioned(guestLoginBtn, QStringLiteral("Play as Guest"));
    captioned(googleLoginBtn, QStringLiteral("Google on the web"));
    captioned(googleGamesBtn, QStringLiteral("Sign in with Google"));
    captioned(facebookLoginBtn, QStringLiteral("Facebook"));
    captioned(signInWindowBtn, QStringLiteral("Sign in"));
    captioned(createAccountWindowBtn, QStringLiteral("Create account"));
    submitOnEnter({ emailInput, passwordInput }, emailLoginBtn);
    // The signal is taken as a change in either direction, so shown() is asked first: hiding the
    // screen leaves the form as it is, and the next showing empties it. With this object as the
    // context, the connection ends when the form is destroyed.
    connect(loginScreen, &Node::shownChanged, this, [this, loginScreen] {
        if (loginScreen->shown())
            clear();
    });
}

void LoginScreenManager::UpdateLoginStatus(const QString &status)
{
    errorTxt->setText(status);
}

// The message line goes too, so a status meant for the player has to be written after the screen
// is shown, not before.
void LoginScreenManager::clear()
{
    emailInput->setText({});
    passwordInput->setText({});
    errorTxt->setText({});
}

LoginEmailWindow::LoginEmailWindow(Node *parent)
    : Node(parent)
    , loginEmailField(make<TextInput>("loginEmailField"))
    , loginPasswordField(make<TextInput>("loginPasswordField"))
    , submitBtn(make<Button>("submitBtn"))
    , backBtn(make<Button>("backBtn"))
{
    setObjectName(QStringLiteral("loginEmailWindow"));
    setParentNode(parent, Placement::KeepLocal);
    loginPasswordField->setPassword(true);
    loginEmailField->setPlaceholder(QStringLiteral("E-mail"));
    loginPasswordField->setPlaceholder(QStringLiteral("Password"));
    captioned(submitBtn, QStringLiteral("Sign In"));
    captioned(backBtn, QStringLiteral("Back"));
    submitOnEnter({ loginEmailField, loginPasswordField }, submitBtn);
    setShown(false);
}

LoginEmailCreateWindow::LoginEmailCreateWindow(Node *parent)
    : Node(parent)
    , regEmailField(make<TextInput>("regEmailField"))
    , regPasswordField(make<TextInput>("regPasswordField"))
    , regRPasswordField(make<TextInput>("regRPasswordField"))
    , regStatusTxt(make<Label>("regStatusTxt"))
    , submitBtn(make<Button>("submitBtn"))
    , backBtn(make<Button>("backBtn"))
    , haveAccountBtn(make<Button>("haveAccountBtn"))
{
    setObjectName(QStringLiteral("loginEmailCreateWindow"));
    setParentNode(parent, Placement::KeepLocal);
    regPasswordField->setPassword(true);
    regRPasswordField->setPassword(true);
    regEmailField->setPlaceholder(QStringLiteral("E-mail"));
    // The minimum length is only stated here, not enforced by the field; if the rule changes, this
    // text must change with it.
    regPasswordField->setPlaceholder(QStringLiteral("Password (8 characters or more)"));
    regRPasswordField->setPlaceholder(QStringLiteral("Repeat the password"));
    captioned(submitBtn, QStringLiteral("Create Account"));
    captioned(backBtn, QStringLiteral("Back"));
    captioned(haveAccountBtn, QStringLiteral("I already have an account"));
    // Enter in the first field submits even while the other two are empty, so the button's handler
    // has to cope with incomplete input.
    submitOnEnter({ regEmailField, regPasswordField, regRPasswordField }, submitBtn);
    setShown(false);
}
