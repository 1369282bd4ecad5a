#pragma once
// The sound-request channel: play, stop, finish, fade, pause and resume requests for cues, each served
// by whoever listens on its slot (the audio manager). A request nobody listens to logs a warning
// and is answered with AudioCueKey::Invalid or false.
#include "game/audio/AudioCueAction.h"
#include "game/audio/AudioCueKey.h"
#include "game/support/EventChannelBaseSO.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

class AudioConfigurationSO;

using AudioCuePlayAction = AudioCueAction<AudioCueKey, AudioCueSO*, const AudioConfigurationSO*, glm::vec3>;
using AudioCueStopAction = AudioCueAction<bool, AudioCueKey>;
using AudioCueFinishAction = AudioCueAction<bool, AudioCueKey>;
using AudioCuePauseAction = AudioCueAction<bool, AudioCueKey>;
using AudioCueResumeAction = AudioCueAction<bool, AudioCueKey>;
using AudioCueFadeAction = AudioCueAction<bool, AudioCueKey, float>;

class AudioCueEventChannelSO : public EventChannelBaseSO {
public:
    AudioCuePlayAction OnAudioCuePlayRequested;
    AudioCueStopAction OnAudioCueStopRequested;
    AudioCueFinishAction OnAudioCueFinishRequested;
    AudioCuePauseAction OnAudioCuePauseRequested;
    AudioCueResumeAction OnAudioCueResumeRequested;
    AudioCueFadeAction OnAudioCueFadeRequested;
    // Told of every play, fade and stop the channel carried, after it was served: the fall's
    // recorder listens, so a replay sounds what the fall sounded.
    eng::Event<const AudioCueSO*, const AudioConfigurationSO*, const glm::vec3&, AudioCueKey> OnPlayed;
    eng::Event<AudioCueKey, float> OnFaded;
    eng::Event<AudioCueKey> OnStopped;

    AudioCueKey RaisePlayEvent(AudioCueSO* audioCue, const AudioConfigurationSO* audioConfiguration,
                               const glm::vec3& positionInSpace);
    bool RaiseStopEvent(AudioCueKey audioCueKey);
    bool RaiseFinishEvent(AudioCueKey audioCueKey);
    bool RaisePauseEvent(AudioCueKey audioCueKey);
    bool RaiseResumeEvent(AudioCueKey audioCueKey);
    // Fades the key's sound out over `seconds`, then ends it.
    bool RaiseFadeEvent(AudioCueKey audioCueKey, float seconds);
};
