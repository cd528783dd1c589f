#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"

#include <functional>

/// @brief The notice shown while the connection is lost: a title, a line of text and an
/// exit button that quits the application.
class NoInternetPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *titleTxt READ titleTxt CONSTANT)
    Q_PROPERTY(Label *messageTxt READ messageTxt CONSTANT)
    Q_PROPERTY(Button *exitButton READ exitButton CONSTANT)

public:
    /// @p quit ends the application.
    NoInternetPanel(QObject *owner, std::function<void()> quit);

    void OnExitButtonClick();

    [[nodiscard]] Label *titleTxt() const { return titleTxt_; }
    [[nodiscard]] Label *messageTxt() const { return messageTxt_; }
    [[nodiscard]] Button *exitButton() const { return exitButton_; }

    [[nodiscard]] View view() const override { return NoInternetView; }

private:
    std::function<void()> quit_;
    Label *titleTxt_;
    Label *messageTxt_;
    Button *exitButton_;
};
