/*
 * Passes sound requests to whoever listens on the matching slot and hands the listener's answer
 * back to the caller. A request nobody listens for logs a warning and returns a failure value.
 * Play, stop and fade also raise a second event, but only once the request has succeeded.
 */
#include "game/audio/AudioCueEventChannelSO.h"

#include "engine/core/Logger.h"

#include <string>

namespace {

void WarnUnheard(const char* request) {
    eng::Logger::Warning(std::string("An AudioCue ") + request +
                         " event was requested, but nobody picked it up. Check why there is no AudioManager "
                         "already loaded, and make sure it's listening on this AudioCue Event channel.");
}

// Checks for listeners first, because a slot may only be invoked when it has some; false therefore
// means either nobody listened or the listener refused.
template <class Slot> bool RaiseKeyed(Slot& slot, const char* request, AudioCueKey key) {
    if (slot.Empty()) {
        WarnUnheard(request);
        return false;
    }
    return slot.Invoke(key);
}

}  // namespace

AudioCueKey AudioCueEventChannelSO::RaisePlayEvent(AudioCueSO* audioCue,
                                                   const AudioConfigurationSO* audioConfiguration,
                                                   const glm::vec3& positionInSpace) {
    if (OnAudioCuePlayRequested.Empty()) {
        WarnUnheard("play");
        return AudioCueKey::Invalid;
    }
    // With several listeners the last one's key is kept, and that is the key observers and the
    // caller get.
    AudioCueKey key = OnAudioCuePlayRequested.Invoke(audioCue, audioConfiguration, positionInSpace);
    if (key != AudioCueKey::Invalid) OnPlayed.Invoke(audioCue, audioConfiguration, positionInSpace, key);
    return key;
}

bool AudioCueEventChannelSO::RaiseStopEvent(AudioCueKey key) {
    bool stopped = RaiseKeyed(OnAudioCueStopRequested, "stop", key);
    if (stopped) OnStopped.Invoke(key);
    return stopped;
}

bool AudioCueEventChannelSO::RaiseFinishEvent(AudioCueKey key) {
    return RaiseKeyed(OnAudioCueFinishRequested, "finish", key);
}

bool AudioCueEventChannelSO::RaisePauseEvent(AudioCueKey key) {
    return RaiseKeyed(OnAudioCuePauseRequested, "pause", key);
}

bool AudioCueEventChannelSO::RaiseResumeEvent(AudioCueKey key) {
    return RaiseKeyed(OnAudioCueResumeRequested, "resume", key);
}

// Repeats the empty check of RaiseKeyed, which can pass on only a key and not the duration.
bool AudioCueEventChannelSO::RaiseFadeEvent(AudioCueKey key, float seconds) {
    if (OnAudioCueFadeRequested.Empty()) {
        WarnUnheard("fade");
        return false;
    }
    bool faded = OnAudioCueFadeRequested.Invoke(key, seconds);
    if (faded) OnFaded.Invoke(key, seconds);
    return faded;
}
