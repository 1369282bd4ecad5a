#pragma once
// Where a camera stands, where it looks and how wide it sees: what virtual cameras produce and the
// brain blends.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // Position and field of view straight, rotation the shortest way.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

// The share of a gap that damping closes over `deltaTime`: an exponential approach that leaves 1% of
// the gap after `damping` seconds, whatever the frame rate. A damping of 0 closes it at once.
float DampFraction(float damping, float deltaTime);

}  // namespace eng
