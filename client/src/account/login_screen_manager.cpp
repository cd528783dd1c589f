#include "account/login_screen_manager.h"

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
    setShown(false);
}
