/*
 * Enabling sets the audio system's listener; disabling clears it again.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Runtime.h"

namespace eng {

void AudioListener::OnEnable() { Runtime::Require().GetAudio().SetListener(this); }

void AudioListener::OnDisable() {
    AudioSystem& audio = Runtime::Require().GetAudio();
    // A listener enabled later may have replaced this one and must stay.
    if (audio.Listener() == this) audio.SetListener(nullptr);
}

}  // namespace eng
