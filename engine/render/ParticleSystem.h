#pragma once
// A burst of particles: how it looks and when it plays, on the scaled game clock. The renderer
// draws the particles from this data; nothing here moves them.
//
// Play() emits `count` particles at once, and again every `duration` seconds while `loop` is set;
// a one-shot system plays for `duration` seconds. Each particle lives `lifetime` seconds, so the
// system stays alive until the last burst has faded.
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace eng {

class ParticleSystem : public Component {
public:
    // Where the particles fly: out in every direction, or out along the object's XZ plane.
    enum class Shape { Sphere, Ring };

    float duration = 1.0f;  // seconds
    float lifetime = 1.0f;  // seconds
    bool loop = false;
    bool playOnEnable = true;
    int count = 20;                              // particles per burst
    float size = 0.2f;                           // world units at birth
    float endSize = 0.2f;                        // world units at death
    float speed = 2.0f;                          // world units per second at birth
    float gravity = 0.0f;                        // world units per second squared, pulling down
    glm::vec4 color{1.0f};                       // at birth
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // at death
    Shape shape = Shape::Sphere;
    bool additive = false;  // glows: drawn added onto what is behind it

    // Restarts the system: a new burst now.
    void Play();
    // No more bursts; particles already out live on.
    void Stop();
    // Stops and removes every particle at once.
    void Clear();

    // Emitting: played, not stopped, and (for a one-shot) within `duration`.
    bool IsPlaying() const;
    // Emitting or with particles still out.
    bool IsAlive() const;
    // Seconds of game time since Play(); 0 when it never played.
    double Elapsed() const;
    // Seconds since the latest burst, which the renderer ages particles by; negative when none is out.
    double BurstAge() const;

    // Plays when `playOnEnable` is set.
    void OnEnable() override;
    // A hidden system keeps nothing on screen.
    void OnDisable() override;

private:
    double Now() const;
    double EmissionEnd() const;
    double LastBurst() const;

    double _startTime = 0.0;
    double _stopTime = 0.0;
    bool _played = false;
    bool _stopped = false;
};

}  // namespace eng
