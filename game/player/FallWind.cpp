#include "game/player/FallWind.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEmitter.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollControl.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

void FallWind::OnCreate() { _player = Owner().GetComponent<PlayerController>(); }

void FallWind::OnLateUpdate() {
    PlayerController* player = _player.Get();
    AudioCueKey key = player ? player->AudioWind() : AudioCueKey::Invalid;
    if (key == AudioCueKey::Invalid) {
        _following = false;
        return;
    }
    if (!_audio) _audio = eng::Runtime::Require().GetWorld().FindFirstActive<AudioManager>();
    // Copied into the kept list every frame: its room stays, so the copy allocates nothing.
    if (!_audio || !_audio->GetEmitters(key, _emitters)) return;

    RagdollControl* ragdoll = player->RagdollControl();
    eng::Rigidbody* root = ragdoll ? ragdoll->RootBody() : nullptr;
    float speed = root ? glm::length(root->Velocity()) : 0.0f;
    float target = LevelFor(speed, _fullSpeed);
    if (!_following) {
        _following = true;
        _level = target;
    } else {
        // Real time: the wind is heard in real time, slow motion or not.
        float dt = static_cast<float>(eng::Time::unscaledDeltaTime());
        _level += (target - _level) * (1.0f - std::exp(-dt / std::max(_smoothing, 1e-3f)));
    }

    Shape(_emitters, _level);
}

float FallWind::LevelFor(float speed, float fullSpeed) {
    // A square root: a fall at a quarter of full speed is already heard at half strength.
    return std::sqrt(std::clamp(speed / std::max(fullSpeed, 1e-3f), 0.0f, 1.0f));
}

void FallWind::Shape(const SoundEmitterVault::Emitters& emitters, float level) {
    // The first layer is the low rush, always there; the second the whistle of a fast fall.
    const float volumes[2] = {0.15f + 0.85f * level, level * level};
    const float pitches[2] = {0.75f + 0.5f * level, 0.8f + 0.55f * level};
    for (size_t i = 0; i < emitters.size() && i < 2; ++i) {
        eng::AudioSource* source = emitters[i] ? emitters[i]->Source() : nullptr;
        if (!source) continue;
        source->volume = volumes[i];
        source->pitch = pitches[i];
    }
}
