/*
 * Drives the overlay's bar and text with frame-loop routines. Showing the overlay resets the bar
 * and restarts a single give-up wait, while each text update on a shown overlay starts its own bar
 * movement under the same routine owner. Hiding stops only the wait, so movements already begun
 * run to their end.
 */
#include "core/loading_screen_manager.h"

#include "platform/frame_loop.h"
#include "platform/log.h"

#include <algorithm>

namespace {
constexpr double progressDuration = 1.0;
}

LoadingScreenManager::LoadingScreenManager(FrameLoop &loop, QObject *owner)
    : Node(owner)
    , loadingSlider(make<Slider>("loadingSlider"))
    , loadingTxt(make<Label>("loadingTxt"))
    , loop_(loop)
{
    setObjectName(QStringLiteral("LoadingScreen"));
    loadingSlider->setMinimum(0);
    loadingSlider->setMaximum(100);
    loadingSlider->setWholeNumbers(true);
    setShown(false);
}

void LoadingScreenManager::ShowLoading()
{
    setShown(true);
    loadingSlider->setValue(0);
    loadingTxt->setText(QStringLiteral("Loading..."));
    // Stopping the earlier wait first makes the limit count from the latest call.
    giveUp_.stop();
    giveUp_ = loop_.start(giveUpLater(), &progressRoutines_);
}

void LoadingScreenManager::SetLoadingText(const QString &text, int sliderValue)
{
    loadingTxt->setText(text);
    if (shown())
        // Not the node's own routines: hiding the overlay stops nothing.
        loop_.start(moveProgress(sliderValue), &progressRoutines_);
    else
        loadingSlider->setValue(sliderValue);
}

void LoadingScreenManager::HideLoading()
{
    setShown(false);
    giveUp_.stop();
}

Routine LoadingScreenManager::giveUpLater()
{
    co_await seconds(longestWait);
    Log::warning(QStringLiteral("No answer while the loading overlay showed \"") + loadingTxt->text()
        + QStringLiteral("\"; the overlay is hidden"));
    setShown(false);
    if (onGaveUp_)
        onGaveUp_();
}

Routine LoadingScreenManager::moveProgress(double target)
{
    // Each call runs its own second; calls are not cancelled, so the last target wins.
    const double start = loadingSlider->value();
    double t = 0;
    for (;;) {
        co_await nextFrame();
        if (t < progressDuration) {
            // With frames of 0.4 s, t reaches 1.2 on the third frame, where min() caps the step at
            // the full distance; the fourth frame sets the exact target and ends.
            t += loop_.deltaTime();
            loadingSlider->setValue(start + (target - start) * std::min(1.0, t / progressDuration));
        } else {
            loadingSlider->setValue(target);
            co_return;
        }
    }
}
