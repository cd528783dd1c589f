/*
 * Builds the dialog's controls once and refills them for each request. ShowDialogue() sets the
 * texts, rebinds both buttons to the new callback and shows the node; the shownChanged connection
 * made in the constructor then moves it to the top of the canvas. Confirm and cancel presses meet
 * in answer(), which plays the click, hides the dialog and reports the choice. A background press
 * bypasses answer(), so it makes no sound and reports nothing.
 */
#include "ui/dialogue_controller.h"

#include "platform/log.h"
#include "ui/audio_manager.h"

namespace {

Button *makeCaptionedButton(Node *parent, const char *name)
{
    auto *button = parent->make<Button>(QLatin1String(name));
    button->setLabel(button->make<Label>(u"Text"));
    return button;
}

} // namespace

DialogueController::DialogueController(QObject *owner, CanvasLookup canvas, AudioManager *audio)
    : Node(owner)
    , canvas_(std::move(canvas))
    , audio_(audio)
{
    setObjectName(QStringLiteral("DialogueWindow"));
    background_ = make<Button>(u"Background");
    headerText_ = make<Label>(u"HeaderText");
    titleText_ = make<Label>(u"TitleText");
    shortTitleText_ = make<Label>(u"ShortTitleText");
    confirmButton_ = makeCaptionedButton(this, "ConfirmButton");
    cancelButton_ = makeCaptionedButton(this, "CancelButton");
    closeButton_ = make<Button>(u"CloseButton");
    closeButton_->setShown(false);

    background_->onPress([this] { OnBackgroundClick(); });
    // The close control's target: the cancel button, whatever it is bound to now.
    closeButton_->onPress([this] { cancelButton_->press(); });

    setShown(false);
    connect(this, &Node::shownChanged, this, [this] {
        if (shown())
            placeOnTop();
    });
}

void DialogueController::ShowDialogue(const QString &title, const QString &description,
    const Callback &confirmAction, bool cancelable, const QString &headertext,
    const QString &cancelButtonText, const QString &confirmButtonText)
{
    Log::info(QStringLiteral("Show Dialogue: ") + title + QStringLiteral(" description: ") + description);
    headerText_->setText(headertext);
    titleText_->setText(title);
    shortTitleText_->setText(description);
    // The member is set before the signal so that listeners read the new value; an unchanged flag
    // sends no signal.
    if (isCancelable_ != cancelable) {
        isCancelable_ = cancelable;
        Q_EMIT isCancelableChanged();
    }

    confirmButton_->label()->setText(confirmButtonText);
    // The buttons outlive each call, so the earlier handler is cleared first; otherwise one press
    // could also answer an old request.
    confirmButton_->clearPress();
    confirmButton_->onPress([this, confirmAction] {
        Log::info(QStringLiteral("Confirm button clicked"));
        answer(true, confirmAction);
    });

    cancelButton_->label()->setText(cancelButtonText);
    cancelButton_->clearPress();
    cancelButton_->onPress([this, confirmAction] {
        Log::info(QStringLiteral("Cancel button clicked"));
        answer(false, confirmAction);
    });

    closeButton_->setShown(cancelable);
    setShown(true);
}

void DialogueController::answer(bool confirmed, const Callback &confirmAction)
{
    if (audio_)
        audio_->PlaySfx(SfxType::ButtonClick);
    // Hiding comes before the callback: in the reverse order, a dialog that the callback shows on
    // this same object would be hidden again at once.
    HideDialogue();
    if (confirmAction)
        confirmAction(confirmed);
}

void DialogueController::HideDialogue()
{
    setShown(false);
}

void DialogueController::OnBackgroundClick()
{
    Log::info(QStringLiteral("Background clicked and cancelable is: ")
        + (isCancelable_ ? QStringLiteral("True") : QStringLiteral("False")));
    if (isCancelable_)
        HideDialogue();
}

void DialogueController::placeOnTop()
{
    Node *canvas = canvas_.find();
    // A missing canvas does not undo the showing: the dialog stays under its present parent.
    if (!canvas) {
        Log::warning(QStringLiteral("Canvas not found when enabling dialog."));
        return;
    }
    // Being last counts among siblings, so the new parent must be set first.
    setParentNode(canvas, Placement::KeepLocal);
    setAsLastSibling();
}
