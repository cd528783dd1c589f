/*
 * Builds the notice's two fixed texts and its exit button, whose press reaches the quit function
 * given to the constructor by way of OnExitButtonClick().
 */
#include "ui/no_internet_panel.h"

NoInternetPanel::NoInternetPanel(QObject *owner, std::function<void()> quit)
    : Node(owner)
    , quit_(std::move(quit))
{
    setObjectName(QStringLiteral("NoInternetPanel"));
    titleTxt_ = make<Label>(u"TitleTxt");
    titleTxt_->setText(QStringLiteral("No Internet Connection"));
    messageTxt_ = make<Label>(u"MessageTxt");
    messageTxt_->setText(QStringLiteral("Check your connection. We will reconnect as soon as it is back."));
    exitButton_ = make<Button>(u"ExitButton");
    exitButton_->setLabel(exitButton_->make<Label>(u"Text"));
    exitButton_->label()->setText(QStringLiteral("Exit"));
    exitButton_->onPress([this] { OnExitButtonClick(); });
}

void NoInternetPanel::OnExitButtonClick()
{
    // Calling an empty std::function would throw, so without a quit function the press does
    // nothing.
    if (quit_)
        quit_();
}
