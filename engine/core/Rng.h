#pragma once
// A seeded random generator with the same sequence on every platform (xoshiro128**).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Rng {
public:
    explicit Rng(uint32_t seed = 1) { InitState(seed); }
    void InitState(uint32_t seed);

    uint32_t NextUInt();
    // [min, max) for integers; min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1].
    float Value();
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    glm::vec3 OnUnitSphere();

private:
    uint32_t _s[4];
};

// The runtime's shared generator.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();
    static Rng& Shared();
};

}  // namespace eng
