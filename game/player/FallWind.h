#pragma once
// Makes the fall's wind follow the fall: the faster the body falls, the louder the low rush, the
// more of the high whistle over it, and the higher both sound. The wind clips carry their own slow
// wobble. Sits beside the PlayerController and shapes the wind's emitters while its key plays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/SoundEmitterVault.h"

class AudioManager;
class PlayerController;

class FallWind : public eng::Component {
public:
    static constexpr float kFullSpeed = 18.0f;
    float _fullSpeed = kFullSpeed;  // m/s at which the wind is at its loudest and highest
    float _smoothing = 0.25f;  // seconds of real time the wind takes to follow a change of speed

    // Finds the player beside it.
    void OnCreate() override;
    // After the frame's physics and logic, before the sound is mixed.
    void OnLateUpdate() override;

    // What the wind follows, 0 to 1: the square root of the fall's speed over _fullSpeed, smoothed.
    float Level() const { return _level; }

    // The wind's strength, 0 to 1, for a body moving at `speed`, before smoothing.
    static float LevelFor(float speed, float fullSpeed = kFullSpeed);
    // Sets the wind's layers for `level`: the low rush, always there, and the whistle of a fast fall.
    static void Shape(const SoundEmitterVault::Emitters& emitters, float level);

private:
    eng::Ref<PlayerController> _player;
    eng::Ref<AudioManager> _audio;
    SoundEmitterVault::Emitters _emitters;  // the wind's emitters, as of this frame
    bool _following = false;
    float _level = 0.0f;
};
