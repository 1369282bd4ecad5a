#include "engine/camera/CameraPose.h"

#include <cmath>

namespace eng {

namespace {
// ln(0.01): what is left of a gap after one damping time.
constexpr float kLogResidual = -4.605170186f;
}  // namespace

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return out;
}

float DampFraction(float damping, float deltaTime) {
    if (damping <= 0.0f) return 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    return 1.0f - std::exp(kLogResidual * deltaTime / damping);
}

}  // namespace eng
