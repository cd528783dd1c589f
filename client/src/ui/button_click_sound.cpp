/*
 * Plays the click effect on each press, checking the manager's lifetime token before using the
 * captured reference.
 */
#include "ui/button_click_sound.h"

#include "controls/button.h"
#include "ui/audio_manager.h"

void ButtonClickSound::attach(Button &button, AudioManager &audio)
{
    button.onPress([&audio, alive = audio.lifetime()] {
        if (alive.lock())
            audio.PlaySfx(SfxType::ButtonClick);
    });
}
