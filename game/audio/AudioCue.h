#pragma once
// An authored sound on a scene object: plays its cue at the object's position through a request
// channel, on demand or a second after the object starts, and stops or finishes it again.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/audio/AudioCueKey.h"

class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioCueSO;

class AudioCue : public eng::Component {
public:
    // Authored.
    AudioCueSO* _audioCue = nullptr;
    bool _playOnStart = false;
    AudioCueEventChannelSO* _audioCueEventChannel = nullptr;
    AudioConfigurationSO* _audioConfiguration = nullptr;

    // With _playOnStart, plays one second (game time) later unless disabled before.
    void OnStart() override;
    // A disabled cue never plays on start, not even when enabled again.
    void OnDisable() override;

    void PlayAudioCue();
    void StopAudioCue();
    void FinishAudioCue();

    AudioCueKey ControlKey() const { return controlKey; }

private:
    eng::Routine PlayDelayed(float seconds);

    AudioCueKey controlKey = AudioCueKey::Invalid;
};
