#pragma once

#include "platform/routine.h"
#include "ui/canvas_lookup.h"
#include "ui/coin_flight.h"

#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class AudioManager;
class Device;
class DialogueController;
class FrameLoop;
class Node;
class Random;

/// @brief The presentation service every feature speaks to the player through: the
/// shared dialog, toasts, the update notice, the no-internet notice and the coin flight.
///
/// Its visuals are made lazily from templates and placed under the node named "Canvas",
/// looked up under the scene root by name each time it is needed. Failures are log lines
/// only; the service stays usable. The templates default to this room's own visuals; a
/// template set to an empty function counts as not supplied. Main thread only.
class UIManager
{
public:
    /// Makes one visual, owned by @p owner, not yet placed in the scene.
    using Template = std::function<Node *(QObject *owner)>;
    using DialogueCallback = std::function<void(bool)>;

    /// @p sceneRoot is where "Canvas" is looked up; @p audio plays the clicks and the coin
    /// sounds; @p device opens the update address and quits; @p random scatters the coins.
    UIManager(FrameLoop &loop, Node *sceneRoot, AudioManager &audio, Device &device, Random &random,
        CoinFlight::Hooks coinHooks);
    ~UIManager();
    UIManager(const UIManager &) = delete;
    UIManager &operator=(const UIManager &) = delete;

    /// Shows the shared dialog filled with these texts and bound to @p confirmAction, or,
    /// with @p show false, dismisses it (the callback then hears false). With
    /// @p hasOnScreenDialogue, once a shared dialog exists, a separate dialog is stacked
    /// on top instead.
    void ShowDialogueWindow(const QString &title, const QString &description,
        const DialogueCallback &confirmAction, bool cancelable, const QString &headertext,
        const QString &cancelButtonText, const QString &confirmButtonText, bool show = true,
        bool hasOnScreenDialogue = false);
    /// Queues one toast; toasts start 2.5 s apart.
    void ShowToast(const QString &toastMessage);
    /// The update notice: "Update" opens @p updateUrl (http and https only), "Exit" quits.
    void ShowUpdatePopup(const QString &version, const QString &updateUrl);
    /// Shows the notice, or hides it and destroys it 5 s later unless shown again.
    void ShowNoInternetUI(bool show);

    void ShowCoinAnimation(QPointF collectPosition, qint64 coinAmount, std::function<void()> onComplete = {});
    [[nodiscard]] static int GetVisualCoinCount(qint64 total)
    {
        return CoinFlight::GetVisualCoinCount(total);
    }

    void setDialogTemplate(Template dialogTemplate) { dialogTemplate_ = std::move(dialogTemplate); }
    void setToastTemplate(Template toastTemplate) { toastTemplate_ = std::move(toastTemplate); }
    void setNoInternetTemplate(Template noInternetTemplate)
    {
        noInternetTemplate_ = std::move(noInternetTemplate);
    }

    /// The shared dialog once made.
    [[nodiscard]] Node *dialogueObject() const { return dialogueObject_; }
    /// The no-internet notice while it exists.
    [[nodiscard]] Node *noInternetUI() const { return noInternetUI_; }
    [[nodiscard]] const QStringList &toastMessageQueue() const { return toastMessageQueue_; }
    /// The toast on screen now; empty between toasts.
    [[nodiscard]] const QString &shownToast() const { return shownToast_; }
    /// True while the toast routine runs.
    [[nodiscard]] bool toastRoutineRunning() const { return toastRunning_; }
    /// The coin flight, for its layout (template, coin picture, balance display).
    [[nodiscard]] CoinFlight &coinFlight() { return coinFlight_; }
    [[nodiscard]] const CoinFlight &coinFlight() const { return coinFlight_; }

private:
    Routine toastRoutine();
    Routine destroyNoInternetUILater();
    void destroyNoInternetUI();
    [[nodiscard]] Node *canvasOrError() const;

    FrameLoop &loop_;
    CanvasLookup canvas_;
    AudioManager &audio_;
    Device &device_;
    std::unique_ptr<QObject> visuals_; ///< owns every dialog, toast and notice made
    Template dialogTemplate_;
    Template toastTemplate_;
    Template noInternetTemplate_;
    QPointer<Node> dialogueObject_;
    QPointer<Node> noInternetUI_;
    QStringList toastMessageQueue_;
    QString shownToast_;
    bool toastRunning_ = false;
    RoutineHandle pendingNoInternetDestroy_;
    CoinFlight coinFlight_;
    RoutineOwner routines_;
};
