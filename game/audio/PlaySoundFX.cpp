/*
 * Enabling schedules PlayAudio; the sound setting is read when that call runs, so a change made
 * during the delay still counts.
 */
#include "game/audio/PlaySoundFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/progression/DataManager.h"

void PlaySoundFX::OnEnable() {
    Invoke([this] { PlayAudio(); }, _delayTime);
}

void PlaySoundFX::PlayAudio() {
    if (!_audioSource) _audioSource = Owner().GetComponent<eng::AudioSource>();
    DataManager* data = DataManager::I();
    if (_audioSource && data && data->SaveData().IsSound) _audioSource->Play();
}
