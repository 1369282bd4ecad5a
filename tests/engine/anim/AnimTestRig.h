#pragma once
// Small helpers shared by the animator tests: a held one-bone pose and reading a bone's swing.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace animtest {

// A clip that holds `bone` swung `degrees` about X (a flat line, so any sample time reads the same).
inline std::shared_ptr<eng::AnimationClip> Held(const std::string& name, float degrees, bool loop = true,
                                                float length = 1.0f, const std::string& bone = "Arm") {
    return std::make_shared<eng::AnimationClip>(
        name, length, loop, std::vector<std::string>{bone}, [degrees](float, eng::AnimationPose& pose) {
            pose.SetRotation(0, eng::Transform::Euler({degrees, 0, 0}));
        });
}

// Signed swing about X of a local rotation that has no other component, in degrees.
inline float SwingX(const eng::Transform& bone) {
    glm::quat q = bone.LocalRotation();
    if (q.w < 0.0f) q = -q;
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

}  // namespace animtest
