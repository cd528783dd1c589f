#pragma once

#include "controls/label.h"
#include "controls/node.h"
#include "ui/canvas_lookup.h"

#include <QPointF>

class FrameLoop;

/// @brief One short message: fades in while rising into its place, holds, then fades out
/// while rising further, and destroys itself.
///
/// The moving part is the rectangle, `toastMessageTransform`, whose local position is the
/// toast's anchored place and whose opacity is the fade. The motion is linear and stepped
/// once per frame by the sum of the frame durations.
class ToastMessage : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *toastText READ toastText CONSTANT)
    Q_PROPERTY(Node *toastMessageTransform READ toastMessageTransform CONSTANT)

public:
    /// Where the rectangle sits on the canvas, in world units: low on the screen.
    static constexpr QPointF homePlace { 0, -230 };

    ToastMessage(QObject *owner, FrameLoop &loop, CanvasLookup canvas);

    /// Shows @p message, starts the animation and moves the toast to the top of "Canvas".
    void ShowToast(const QString &message);

    [[nodiscard]] Label *toastText() const { return toastText_; }
    [[nodiscard]] Node *toastMessageTransform() const { return toastMessageTransform_; }

    [[nodiscard]] View view() const override { return ToastView; }

    double animationDuration = 0.5;
    double visibleDuration = 2.9;
    QPointF startOffset { 0, -50 };
    QPointF endOffset { 0, 50 };

private:
    Routine animate();

    FrameLoop &loop_;
    CanvasLookup canvas_;
    Node *toastMessageTransform_;
    Label *toastText_;
};
