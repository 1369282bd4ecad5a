#pragma once
// A burst of particles: how it looks and when it plays, on the scaled game clock. The renderer
// draws the particles from this data; nothing here moves them.
//
// Play() emits `count` particles at once, and again every `duration` seconds while `loop` is set;
// a one-shot system plays for `duration` seconds. Each particle lives `lifetime` seconds, so the
// system stays alive until the last burst has faded.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace eng {

// One particle as the renderer draws it, in world space.
struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 0.0f;  // world units across
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // radians, in the sprite's plane
    uint8_t sprite = 0;     // a ParticleSystem::Sprite
    bool additive = false;
    bool flat = false;  // lies in the world's XZ plane instead of facing the camera
    int layer = 0;
};

class ParticleSystem : public Component {
public:
    // Where the particles fly: out in every direction, or out along the object's XZ plane.
    enum class Shape { Sphere, Ring };
    // What one particle looks like: a soft puff, a four-pointed sparkle, a thin ring, a solid
    // chip, a gold coin.
    enum class Sprite : uint8_t { Soft, Star, Ring, Chunk, Coin };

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
    Sprite sprite = Sprite::Soft;
    bool flat = false;         // each particle lies flat on the ground instead of facing the camera
    float spin = 0.0f;         // degrees per second each particle turns, either way
    float speedSpread = 0.4f;  // particles start between (1 - spread) and 1 times `speed`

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

    // Appends every particle out now, in world space. Where each one flies is a fixed function of
    // the system, its burst and its index, so the same run draws the same particles; bursts of a
    // looping system overlap while the older ones fade.
    void CollectParticles(std::vector<ParticleDraw>& out) const;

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
