#pragma once

class AudioManager;
class Button;

/// @brief Gives a button the click sound: one extra press handler that plays ButtonClick.
///
/// The handler runs along with the button's other handlers and goes with them when the
/// button's handlers are cleared. It does nothing once the AudioManager is gone.
class ButtonClickSound
{
public:
    static void attach(Button &button, AudioManager &audio);
};
