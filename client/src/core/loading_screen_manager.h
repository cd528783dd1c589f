#pragma once

#include "contracts/loading_overlay.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/slider.h"
#include "platform/routine.h"

#include <functional>

class FrameLoop;

/// @brief The loading overlay over every screen: a progress bar and a line of text.
///
/// It stays until someone hides it, but never longer than longestWait after it was last
/// shown: a reply that never comes must not keep the player behind it. It then hides itself
/// and calls the handler set with setOnGaveUp. Progress moves over one second when the
/// overlay is shown, at once when it is hidden.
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

    static constexpr double longestWait = 20.0;
    /// Called when the overlay hid itself after longestWait.
    void setOnGaveUp(std::function<void()> handler) { onGaveUp_ = std::move(handler); }

    Slider *loadingSlider;
    Label *loadingTxt;

private:
    Routine moveProgress(double target);
    Routine giveUpLater();

    FrameLoop &loop_;
    RoutineOwner progressRoutines_; ///< stopped only when the overlay is destroyed
    RoutineHandle giveUp_;
    std::function<void()> onGaveUp_;
};
