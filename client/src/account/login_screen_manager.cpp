#include "account/login_screen_manager.h"

namespace {

// Gives @p button the caption @p text, which the layout draws and assistive technology reads.
void caption(Button *button, const QString &text)
{
    auto *label = button->make<Label>(u"Text");
    label->setText(text);
    button->setLabel(label);
}

// Enter in any of a form's @p fields does what its @p submit button does.
void submitOnEnter(std::initializer_list<TextInput *> fields, Button *submit)
{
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
    caption(emailLoginBtn, QStringLiteral("Continue"));
    caption(guestLoginBtn, QStringLiteral("Play as Guest"));
    caption(googleLoginBtn, QStringLiteral("Google on the web"));
    caption(googleGamesBtn, QStringLiteral("Sign in with Google"));
    caption(facebookLoginBtn, QStringLiteral("Facebook"));
    caption(signInWindowBtn, QStringLiteral("Sign in"));
    caption(createAccountWindowBtn, QStringLiteral("Create account"));
    submitOnEnter({ emailInput, passwordInput }, emailLoginBtn);
    connect(loginScreen, &Node::shownChanged, this, [this, loginScreen] {
        if (loginScreen->shown())
            clear();
    });
}

void LoginScreenManager::UpdateLoginStatus(const QString &status)
{
    errorTxt->setText(status);
}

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
    caption(submitBtn, QStringLiteral("Sign In"));
    caption(backBtn, QStringLiteral("Back"));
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
    regPasswordField->setPlaceholder(QStringLiteral("Password (8 characters or more)"));
    regRPasswordField->setPlaceholder(QStringLiteral("Repeat the password"));
    caption(submitBtn, QStringLiteral("Create Account"));
    caption(backBtn, QStringLiteral("Back"));
    caption(haveAccountBtn, QStringLiteral("I already have an account"));
    submitOnEnter({ regEmailField, regPasswordField, regRPasswordField }, submitBtn);
    setShown(false);
}
