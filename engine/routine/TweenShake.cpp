#include "engine/routine/TweenShake.h"

#include "engine/core/Rng.h"
#include "engine/core/Transform.h"
#include "engine/routine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng {

namespace {

// Keeps only the axes the shake may move, at unit length; false when nothing is left.
bool OnShakenAxes(glm::vec3& direction, const glm::vec3& strength) {
    for (int axis = 0; axis < 3; ++axis)
        if (strength[axis] == 0.0f) direction[axis] = 0.0f;
    float length = glm::length(direction);
    if (length < 1e-4f) return false;
    direction /= length;
    return true;
}

}  // namespace

void TweenShake::Startup() {
    if (!transform || !TargetAlive()) return;
    _original = transform->LocalRotation();
    Rng& random = manager->ShakeRandom();
    int swings = std::max(2, static_cast<int>(vibrato * duration));
    _points.assign(static_cast<size_t>(swings) + 1, glm::vec3(0.0f));
    glm::vec3 direction(1.0f, 0.0f, 0.0f);
    for (int i = 1; i < swings; ++i) {
        glm::vec3 next;
        if (i == 1) {
            next = random.OnUnitSphere();
        } else {
            // Mostly back the other way, turned by up to `randomness` about a random axis.
            glm::vec3 axis = glm::cross(direction, random.OnUnitSphere());
            float angle = glm::radians(random.Range(-randomness, randomness));
            next = glm::length(axis) > 1e-4f ? glm::angleAxis(angle, glm::normalize(axis)) * -direction
                                             : -direction;
        }
        if (!OnShakenAxes(next, strength)) {
            next = i == 1 ? glm::vec3(1.0f) : -direction;
            if (!OnShakenAxes(next, strength)) return;  // no strength: nothing to shake
        }
        direction = next;
        float fade = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
        _points[static_cast<size_t>(i)] = strength * direction * fade;
    }
}

void TweenShake::Apply(const LoopPosition& at) {
    if (!transform || !TargetAlive() || _points.size() < 2) return;
    double x = std::clamp(Progress(at), 0.0, 1.0) * static_cast<double>(_points.size() - 1);
    size_t i = std::min(static_cast<size_t>(x), _points.size() - 2);
    float fraction = static_cast<float>(x - static_cast<double>(i));
    glm::vec3 offset = _points[i] + (_points[i + 1] - _points[i]) * fraction;
    // Exactly the original at both ends, not a round trip through Euler angles.
    if (offset == glm::vec3(0.0f))
        transform->SetLocalRotation(_original);
    else
        transform->SetLocalRotation(_original * Transform::Euler(offset));
}

}  // namespace eng
