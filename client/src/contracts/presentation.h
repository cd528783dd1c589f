#pragma once

class AudioManager;
class LoadingOverlay;
class UIManager;

/// @brief The presentation services a subsystem shows things through: dialogs, toasts and
/// the coin flight; music and sound effects; the loading overlay.
struct Presentation
{
    UIManager &uiManager;
    AudioManager &audioManager;
    LoadingOverlay &loadingScreenManager;
};
