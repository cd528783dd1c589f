#pragma once

#include "contracts/loading_overlay.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/slider.h"
#include "platform/routine.h"

class FrameLoop;

/// @brief The loading overlay over every screen: a progress bar and a line of text.
///
/// It has no time limit: once shown it stays until someone hides it. Progress moves over
/// one second when the overlay is shown, at once when it is hidden.
class LoadingScreenManager : public Node, public LoadingOverlay
{
    Q_OBJECT
    Q_PROPERTY(Slider *loadingSlider MEMBER loadingSlider CONSTANT)
    Q_PROPERTY(Label *loadingTxt MEMBER loadingTxt CONSTANT)

public:
    LoadingScreenManager(FrameLoop &loop, QObject *owner = nullptr);

    void ShowLoading() override;
    void SetLoadingText(const QString &text, int sliderValue) override;
    void HideLoading() override;

    Slider *loadingSlider;
    Label *loadingTxt;

private:
    Routine moveProgress(double target);

    FrameLoop &loop_;
    RoutineOwner progressRoutines_; ///< stopped only when the overlay is destroyed
};
