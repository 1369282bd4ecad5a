/*
 * Checks the tag of the entering collider's owner, then plays the AudioCue beside this component,
 * if there is one.
 */
#include "game/audio/AudioCueTriggerZone.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioCue.h"

void AudioCueTriggerZone::OnTriggerEnter(eng::Collider& other) {
    if (!other.Owner().CompareTag(_tagToDetect)) return;
    if (AudioCue* cue = Owner().GetComponent<AudioCue>()) cue->PlayAudioCue();
}
