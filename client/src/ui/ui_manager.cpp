/*
 * Creates dialogs, toasts and the connection notice on demand from replaceable templates and
 * places them under the canvas, which is looked up at the time of use. The shared dialog and the
 * notice are kept in guarded pointers and reused while they exist, whereas toasts pass through a
 * queue drained by a single routine. Delayed work, the toast spacing and the notice's removal,
 * runs as routines on the frame loop under one owner, which the destructor stops. Coin animations
 * are handed on to the coin flight.
 */
#include "ui/ui_manager.h"

#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "ui/audio_manager.h"
#include "ui/button_click_sound.h"
#include "ui/dialogue_controller.h"
#include "ui/no_internet_panel.h"
#include "ui/toast_message.h"

namespace {

constexpr double toastInterval = 2.5;
constexpr double noInternetLinger = 5;

const QString canvasMissing
    = QStringLiteral("Canvas not found in the scene, please create a Canvas and name it Canvas");

// The controller may sit on the visual itself or on one of its children.
template<class T> T *componentOf(Node *visual)
{
    // The visual itself wins over its children; findChild then searches the whole subtree, not
    // just direct children. The visual must not be null.
    if (auto *self = qobject_cast<T *>(visual))
        return self;
    return visual->findChild<T>();
}

} // namespace

// coinFlight_ is initialised from canvas_, so canvas_ has to stay declared before it in the class.
UIManager::UIManager(FrameLoop &loop, Node *sceneRoot, AudioManager &audio, Device &device, Random &random,
    CoinFlight::Hooks coinHooks)
    : loop_(loop)
    , canvas_(sceneRoot)
    , audio_(audio)
    , device_(device)
    , visuals_(std::make_unique<QObject>())
    , coinFlight_(loop, canvas_, &audio, random, std::move(coinHooks))
{
    dialogTemplate_ = [this](QObject *owner) { return new DialogueController(owner, canvas_, &audio_); };
    toastTemplate_ = [this](QObject *owner) { return new ToastMessage(owner, loop_, canvas_); };
    // The panel receives only the quit callback, so the click sound is attached here, where the
    // audio service is at hand.
    noInternetTemplate_ = [this](QObject *owner) {
        auto *notice = new NoInternetPanel(owner, [this] { device_.quit(); });
        ButtonClickSound::attach(*notice->exitButton(), audio_);
        return notice;
    };
}

UIManager::~UIManager()
{
    // Both routines use members of this object, so they are stopped while those members still
    // exist.
    routines_.stopRoutines();
}

Node *UIManager::canvasOrError() const
{
    Node *canvas = canvas_.find();
    if (!canvas)
        Log::error(canvasMissing);
    return canvas;
}

void UIManager::ShowDialogueWindow(const QString &title, const QString &description,
    const DialogueCallback &confirmAction, bool cancelable, const QString &headertext,
    const QString &cancelButtonText, const QString &confirmButtonText, bool show, bool hasOnScreenDialogue)
{
    // Without an existing shared dialog this branch is skipped, and the new dialog becomes the
    // shared one even when stacking was asked for. A stacked dialog is not stored in
    // dialogueObject_, so a later call with show false does not reach it.
    if (show && dialogueObject_ && hasOnScreenDialogue) {
        Node *canvas = canvasOrError();
        if (!canvas)
            return;
        Node *stacked = dialogTemplate_ ? dialogTemplate_(visuals_.get()) : nullptr;
        if (!stacked)
            return;
        stacked->setParentNode(canvas, Placement::KeepLocal);
        auto *controller = componentOf<DialogueController>(stacked);
        if (!controller) {
            Log::error(QStringLiteral("tmp_dialogueController not found in the dialogue prefab"));
            return;
        }
        controller->ShowDialogue(
            title, description, confirmAction, cancelable, headertext, cancelButtonText, confirmButtonText);
        return;
    }

    if (show) {
        if (!dialogueObject_) {
            Node *canvas = canvasOrError();
            if (!canvas)
                return;
            Node *dialog = dialogTemplate_ ? dialogTemplate_(visuals_.get()) : nullptr;
            if (!dialog)
                return;
            dialog->setParentNode(canvas, Placement::KeepLocal);
            dialogueObject_ = dialog;
        }
        auto *controller = componentOf<DialogueController>(dialogueObject_);
        if (!controller) {
            Log::error(QStringLiteral("DialogueController not found in the dialogue prefab"));
            return;
        }
        controller->ShowDialogue(
            title, description, confirmAction, cancelable, headertext, cancelButtonText, confirmButtonText);
        dialogueObject_->setAsLastSibling();
        return;
    }

    if (!dialogueObject_)
        return;
    dialogueObject_->setShown(false);
    // The callback that hears false is the one passed with this call, not the one given when the
    // dialog was shown.
    if (confirmAction)
        confirmAction(false);
    audio_.PlaySfx(SfxType::ButtonClick);
}

void UIManager::ShowToast(const QString &toastMessage)
{
    if (!toastTemplate_) {
        Log::error(QStringLiteral("Toast prefab is not assigned in the inspector."));
        return;
    }
    toastMessageQueue_.append(toastMessage);
    // A running routine finds the message in the queue by itself; a second routine would break the
    // spacing between toasts.
    if (!toastRunning_)
        loop_.start(toastRoutine(), &routines_);
}

Routine UIManager::toastRoutine()
{
    toastRunning_ = true;
    while (!toastMessageQueue_.isEmpty()) {
        const QString text = toastMessageQueue_.takeFirst();
        Node *canvas = canvas_.find();
        if (!canvas) {
            Log::error(QStringLiteral("Canvas not found in the scene."));
            // Leaving the loop drops the message just taken but keeps the rest queued; the next
            // ShowToast starts the routine again.
            break;
        }
        Node *visual = toastTemplate_ ? toastTemplate_(visuals_.get()) : nullptr;
        auto *toast = visual ? componentOf<ToastMessage>(visual) : nullptr;
        if (visual)
            visual->setParentNode(canvas, Placement::KeepLocal);
        if (!toast) {
            Log::error(QStringLiteral("ToastMessage component not found on the toast prefab."));
            break;
        }
        toast->ShowToast(text);
        shownToast_ = text;
        // The wait also follows the last toast, so with one shown at 0 s, a message queued at 1 s
        // still waits until 2.5 s.
        co_await seconds(toastInterval);
    }
    shownToast_.clear();
    toastRunning_ = false;
}

void UIManager::ShowUpdatePopup(const QString &version, const QString &updateUrl)
{
    ShowDialogueWindow(
        QStringLiteral("Update Available"), QStringLiteral("A new version is available: ") + version,
        [this, updateUrl](bool update) {
            // The address is captured by value because the answer comes after this method has
            // returned. Any refusal quits the application.
            if (update)
                device_.openUrl(QUrl(updateUrl));
            else
                device_.quit();
        },
        false, QStringLiteral("Update Required"), QStringLiteral("Exit"), QStringLiteral("Update"));
}

void UIManager::ShowNoInternetUI(bool show)
{
    if (show) {
        // Without this, a notice hidden at 0 s and shown again at 3 s would be destroyed at 5 s
        // while on screen.
        pendingNoInternetDestroy_.stop();
        if (!noInternetUI_) {
            Node *canvas = canvasOrError();
            if (!canvas)
                return;
            Node *notice = noInternetTemplate_ ? noInternetTemplate_(visuals_.get()) : nullptr;
            if (!notice)
                return;
            notice->setParentNode(canvas, Placement::KeepLocal);
            noInternetUI_ = notice;
        }
        noInternetUI_->setShown(true);
        noInternetUI_->setAsLastSibling();
        return;
    }
    if (!noInternetUI_)
        return;
    noInternetUI_->setShown(false);
    // A second hide does not put the pending destruction off.
    if (!pendingNoInternetDestroy_.running())
        pendingNoInternetDestroy_ = loop_.start(destroyNoInternetUILater(), &routines_);
}

Routine UIManager::destroyNoInternetUILater()
{
    co_await seconds(noInternetLinger);
    destroyNoInternetUI();
}

void UIManager::destroyNoInternetUI()
{
    if (Node *notice = noInternetUI_) {
        // Cleared before the destruction, so a following show builds a new notice instead of
        // reusing this one.
        noInternetUI_ = nullptr;
        notice->destroy();
    }
}

void UIManager::ShowCoinAnimation(
    QPointF collectPosition, qint64 coinAmount, std::function<void()> onComplete)
{
    coinFlight_.ShowCoinAnimation(collectPosition, coinAmount, std::move(onComplete));
}
