/*
 * Works out particles from the clock instead of storing them: Play, Stop and Clear only record
 * times and flags, and the queries derive the rest. EmissionEnd bounds when bursts can start,
 * LastBurst finds the newest one, and IsAlive, BurstAge and CollectParticles build on it.
 * CollectParticles walks back from that burst and hashes each particle's traits afresh, so its
 * randomness holds steady from frame to frame.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

double ParticleSystem::Now() const { return Time::time(); }

void ParticleSystem::Play() {
    _startTime = Now();
    _played = true;
    _stopped = false;
}

void ParticleSystem::Stop() {
    // A repeated Stop keeps the first stop time; a later one would lengthen emission and bring in
    // extra bursts.
    if (!_played || _stopped) return;
    _stopped = true;
    _stopTime = Now();
}

void ParticleSystem::Clear() {
    _played = false;
    _stopped = false;
}

double ParticleSystem::EmissionEnd() const {
    double end = _stopped ? _stopTime : Now();
    if (!loop) end = std::min(end, _startTime + static_cast<double>(duration));
    return end;
}

// A loop started at 10 with `duration` 2 gives 10 + floor(5.5 / 2) * 2 = 14 at time 15.5. The
// early return also avoids dividing by a zero `duration`.
double ParticleSystem::LastBurst() const {
    if (!loop || duration <= 0.0f) return _startTime;
    double period = static_cast<double>(duration);
    // Bursts come every `duration` from the start, for as long as emission went on.
    return _startTime + std::floor((EmissionEnd() - _startTime) / period) * period;
}

bool ParticleSystem::IsPlaying() const {
    if (!_played || _stopped) return false;
    return loop || Now() < _startTime + static_cast<double>(duration);
}

bool ParticleSystem::IsAlive() const {
    if (!_played) return false;
    if (IsPlaying()) return true;
    return Now() < LastBurst() + static_cast<double>(lifetime);
}

double ParticleSystem::Elapsed() const { return _played ? Now() - _startTime : 0.0; }

double ParticleSystem::BurstAge() const { return IsAlive() ? Now() - LastBurst() : -1.0; }

namespace {

// A well-mixed 32-bit hash (lowbias32), for per-particle randomness with no state.
uint32_t Mix(uint32_t x) {
    // Each step is reversible, so different inputs never share a hash.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// [0, 1) from a hash.
float Unit(uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

}  // namespace

void ParticleSystem::CollectParticles(std::vector<ParticleDraw>& out) const {
    if (!_played || count <= 0 || lifetime <= 0.0f) return;
    const double now = Now();
    const double life = static_cast<double>(lifetime);
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    const float spinRadians = spin * 0.01745329f;
    // The latest burst and, for a looping system, the earlier ones still fading.
    const double last = LastBurst();
    // For a single burst the step back exceeds `life`, so the second pass lands before
    // `_startTime` and ends the loop.
    const double period = loop && duration > 0.0f ? static_cast<double>(duration) : life + 1.0;
    for (int burst = 0;; ++burst) {
        double start = last - period * burst;
        // The tolerance keeps the first burst when rounding puts its start just under
        // `_startTime`.
        if (start < _startTime - 1e-9 || now - start >= life) break;
        double age = now - start;
        if (age < 0.0) continue;
        // Whole milliseconds absorb tiny rounding differences in `start`, which is recomputed on
        // every call.
        uint32_t seed =
            Mix(Owner().InstanceId() * 2654435761u + static_cast<uint32_t>(std::lround(start * 1000.0)));
        for (int i = 0; i < count; ++i) {
            uint32_t h = Mix(seed + static_cast<uint32_t>(i) * 0x9e3779b9u);
            // Each particle lives 70 to 100 % of the lifetime, so a burst thins out as it fades.
            float ownLife = lifetime * (0.7f + 0.3f * Unit(Mix(h ^ 0x1u)));
            float a = static_cast<float>(age);
            if (a >= ownLife) continue;
            glm::vec3 direction;
            if (shape == Shape::Ring) {
                // Even slots with a jitter of up to 0.3 of a slot: 20 particles sit 18 degrees
                // apart, each shifted by less than 5.4.
                float angle = 6.2831853f * (static_cast<float>(i) + 0.3f * Unit(Mix(h ^ 0x2u))) /
                              static_cast<float>(count);
                direction = rotation * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
            } else {
                // A uniform height with a uniform angle spreads directions evenly over the sphere,
                // without crowding the poles.
                float z = 2.0f * Unit(Mix(h ^ 0x3u)) - 1.0f;
                float angle = 6.2831853f * Unit(Mix(h ^ 0x4u));
                float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = glm::vec3(r * std::cos(angle), z, r * std::sin(angle));
            }
            float v = speed * (1.0f - speedSpread * Unit(Mix(h ^ 0x5u)));
            // Measured against the particle's own life, so it reaches its end size and colour as
            // it dies.
            float k = a / ownLife;
            ParticleDraw p;
            p.position = origin + direction * (v * a) - glm::vec3(0.0f, 0.5f * gravity * a * a, 0.0f);
            p.size = size + (endSize - size) * k;
            p.color = color + (endColor - color) * k;
            float turn = (Unit(Mix(h ^ 0x6u)) < 0.5f ? -1.0f : 1.0f) * spinRadians;
            p.rotation = 6.2831853f * Unit(Mix(h ^ 0x7u)) + turn * a;
            p.sprite = static_cast<uint8_t>(sprite);
            p.additive = additive;
            p.flat = flat;
            p.layer = Owner().Layer();
            out.push_back(p);
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Clear(); }

}  // namespace eng
