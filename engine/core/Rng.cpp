/*
 * Expands a 32-bit seed into four words of state, steps that state to make 32-bit draws, and
 * shapes the draws into bounded integers, floats and points. Each shaped draw comes from NextUInt,
 * so changing how many draws a method takes shifts the later results for the same seed. The Random
 * functions hold no state: they forward to the current runtime's generator, and abort when there
 * is no runtime.
 */
#include "engine/core/Rng.h"

#include "engine/core/Runtime.h"

#include <cmath>

namespace eng {

namespace {
uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
// k must stay within 1 to 31: at 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Rng::InitState(uint32_t seed) {
    uint64_t state = seed;
    for (uint32_t& s : _s) s = SplitMix(state);
    // An all-zero state would map to itself in NextUInt and yield 0 for ever.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t Rng::NextUInt() {
    uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the span can exceed an int. For a span of 6, 2^32 % 6 is 4, so draws from
    // 4294967292 up are redrawn and the rest spread evenly over 0 to 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased for any span.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = NextUInt();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 rather than 2^24 lets 1 itself come out.
float Rng::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Rng::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Redraws points that fall in the cube but outside the sphere, so the number of draws used varies
// from call to call.
glm::vec3 Rng::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec2 Rng::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::vec3 Rng::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Vectors near zero length are redrawn, because dividing by zero would give NaN.
        if (length > 1e-4f) return p / length;
    }
}

Rng& Random::Shared() { return Runtime::Require().GetRandom(); }
void Random::InitState(uint32_t seed) { Shared().InitState(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
    return Shared().Range(minInclusive, maxInclusive);
}
float Random::Value() { return Shared().Value(); }
glm::vec3 Random::InsideUnitSphere() { return Shared().InsideUnitSphere(); }
glm::vec2 Random::InsideUnitCircle() { return Shared().InsideUnitCircle(); }
glm::vec3 Random::OnUnitSphere() { return Shared().OnUnitSphere(); }

}  // namespace eng
