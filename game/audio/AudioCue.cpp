/*
 * Turns calls on the component into channel requests and keeps the key of the latest play, which
 * later stop and finish requests hand back.
 */
#include "game/audio/AudioCue.h"

#include "engine/core/Transform.h"
#include "game/audio/AudioCueEventChannelSO.h"

void AudioCue::OnStart() {
    if (_playOnStart) StartRoutine(PlayDelayed(1.0f));
}

eng::Routine AudioCue::PlayDelayed(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    // Checked again after the wait, because OnDisable clears the flag to call off a start still
    // pending.
    if (_playOnStart) PlayAudioCue();
}

void AudioCue::OnDisable() { _playOnStart = false; }

void AudioCue::PlayAudioCue() {
    if (!_audioCueEventChannel) return;
    controlKey =
        _audioCueEventChannel->RaisePlayEvent(_audioCue, _audioConfiguration, GetTransform().Position());
}

void AudioCue::StopAudioCue() {
    if (controlKey == AudioCueKey::Invalid || !_audioCueEventChannel) return;
    // Only a refused request clears the key; an accepted one leaves it in place.
    if (!_audioCueEventChannel->RaiseStopEvent(controlKey)) controlKey = AudioCueKey::Invalid;
}

void AudioCue::FinishAudioCue() {
    if (controlKey == AudioCueKey::Invalid || !_audioCueEventChannel) return;
    if (!_audioCueEventChannel->RaiseFinishEvent(controlKey)) controlKey = AudioCueKey::Invalid;
}
