#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {

double ParticleSystem::Now() const { return Time::time(); }

void ParticleSystem::Play() {
    _startTime = Now();
    _played = true;
    _stopped = false;
}

void ParticleSystem::Stop() {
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

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Clear(); }

}  // namespace eng
