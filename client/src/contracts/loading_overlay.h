#pragma once

#include <QString>

/// @brief The loading overlay as the subsystems use it: shown before a request whose reply
/// they wait for, hidden in the reply's handler.
class LoadingOverlay
{
public:
    virtual ~LoadingOverlay() = default;

    /// Shows the overlay with progress 0 and "Loading...".
    virtual void ShowLoading() = 0;
    /// Sets the text and moves the progress to @p sliderValue.
    virtual void SetLoadingText(const QString &text, int sliderValue) = 0;
    virtual void HideLoading() = 0;
};
