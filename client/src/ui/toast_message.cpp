/*
 * Plays one toast as a routine on the frame loop. ShowToast() sets the text, starts animate() and
 * moves the node under the canvas. animate() hides and destroys the node when done, so each object
 * serves one message.
 */
#include "ui/toast_message.h"

#include "platform/frame_loop.h"

#include <algorithm>

namespace {
// Frame durations summed up carry rounding error; a phase counts as over within this.
constexpr double reachMargin = 1e-9;
} // namespace

ToastMessage::ToastMessage(QObject *owner, FrameLoop &loop, CanvasLookup canvas)
    : Node(owner)
    , loop_(loop)
    , canvas_(std::move(canvas))
{
    setObjectName(QStringLiteral("Toast"));
    toastMessageTransform_ = make<Node>(u"ToastRect");
    toastMessageTransform_->setLocalPosition(homePlace);
    toastText_ = toastMessageTransform_->make<Label>(u"ToastText");
}

void ToastMessage::ShowToast(const QString &message)
{
    setShown(true);
    toastText_->setText(message);
    loop_.start(animate(), routines());
    if (Node *canvas = canvas_.find()) {
        setParentNode(canvas, Placement::KeepLocal);
        setAsLastSibling();
    }
}

Routine ToastMessage::animate()
{
    Node *rect = toastMessageTransform_;
    // Home is read before the offset is applied. With the defaults the rectangle travels in y from
    // -280 to -230, holds, then goes on to -180.
    const QPointF home = rect->localPosition();
    const auto lerp = [](QPointF a, QPointF b, double u) { return a + (b - a) * std::clamp(u, 0.0, 1.0); };

    rect->setLocalPosition(home + startOffset);
    rect->setOpacity(0);
    double elapsed = 0;
    // A duration of 0 skips the loop, so the division never meets a zero. At 0.25 s of 0.5 s, u is
    // 0.5, which puts y at -255 and the opacity at 0.5.
    while (elapsed + reachMargin < animationDuration) {
        const double u = elapsed / animationDuration;
        rect->setLocalPosition(lerp(home + startOffset, home, u));
        rect->setOpacity(u);
        co_await nextFrame();
        elapsed += loop_.deltaTime();
    }

    // The loop's last step has u below 1, so the exact end values are set here.
    rect->setLocalPosition(home);
    rect->setOpacity(1);
    co_await seconds(visibleDuration);

    elapsed = 0;
    while (elapsed + reachMargin < animationDuration) {
        const double u = elapsed / animationDuration;
        rect->setLocalPosition(lerp(home, home + endOffset, u));
        rect->setOpacity(1 - u);
        co_await nextFrame();
        elapsed += loop_.deltaTime();
    }

    // Hiding stops this routine at its next suspension; there is none left.
    setShown(false);
    destroy();
}
