/*
 * Pushes the configuration onto the AudioSource beside it at start; if either is missing, nothing
 * happens.
 */
#include "game/audio/AudioConfigApplier.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioConfigurationSO.h"

void AudioConfigApplier::OnStart() {
    if (!config) return;
    if (eng::AudioSource* source = Owner().GetComponent<eng::AudioSource>()) config->ApplyTo(*source);
}
