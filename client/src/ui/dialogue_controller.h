#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "ui/canvas_lookup.h"

#include <QPointer>
#include <functional>

class AudioManager;

/// @brief The modal dialog: header band, title, description, confirm and cancel buttons,
/// and a close control shown only for cancelable dialogs.
///
/// Each ShowDialogue() binds both buttons to that call's callback, replacing the previous
/// binding (an earlier callback is dropped without being called). The callback hears true
/// after confirm and false after cancel; a press on the background never calls it and
/// hides the dialog only when it is cancelable. The close control presses cancel.
///
/// Whenever the dialog turns from hidden to shown it moves under "Canvas", keeping its
/// local placement, as the last child, so that it is drawn above everything else.
class DialogueController : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *headerText READ headerText CONSTANT)
    Q_PROPERTY(Label *titleText READ titleText CONSTANT)
    Q_PROPERTY(Label *shortTitleText READ shortTitleText CONSTANT)
    Q_PROPERTY(Button *confirmButton READ confirmButton CONSTANT)
    Q_PROPERTY(Button *cancelButton READ cancelButton CONSTANT)
    Q_PROPERTY(Button *closeButton READ closeButton CONSTANT)
    Q_PROPERTY(Button *background READ background CONSTANT)
    Q_PROPERTY(bool isCancelable READ isCancelable NOTIFY isCancelableChanged)

public:
    using Callback = std::function<void(bool)>;

    /// Created hidden. @p audio plays the button clicks (none when null).
    DialogueController(QObject *owner, CanvasLookup canvas, AudioManager *audio);

    void ShowDialogue(const QString &title, const QString &description, const Callback &confirmAction,
        bool cancelable, const QString &headertext, const QString &cancelButtonText,
        const QString &confirmButtonText);
    /// Hides the dialog; it stays for reuse.
    void HideDialogue();
    /// The layout's full-screen background was pressed.
    void OnBackgroundClick();

    [[nodiscard]] Label *headerText() const { return headerText_; }
    [[nodiscard]] Label *titleText() const { return titleText_; }
    [[nodiscard]] Label *shortTitleText() const { return shortTitleText_; }
    [[nodiscard]] Button *confirmButton() const { return confirmButton_; }
    [[nodiscard]] Button *cancelButton() const { return cancelButton_; }
    [[nodiscard]] Button *closeButton() const { return closeButton_; }
    [[nodiscard]] Button *background() const { return background_; }
    [[nodiscard]] bool isCancelable() const { return isCancelable_; }

    [[nodiscard]] View view() const override { return DialogView; }

Q_SIGNALS:
    void isCancelableChanged();

private:
    void answer(bool confirmed, const Callback &confirmAction);
    void placeOnTop();

    CanvasLookup canvas_;
    AudioManager *audio_;
    Button *background_;
    Label *headerText_;
    Label *titleText_;
    Label *shortTitleText_;
    Button *confirmButton_;
    Button *cancelButton_;
    Button *closeButton_;
    bool isCancelable_ = false;
};
