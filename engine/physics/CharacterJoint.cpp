#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsBody.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <algorithm>
#include <glm/trigonometric.hpp>

namespace eng {

void CharacterJoint::Build(JointBuild& build) const {
    glm::vec3 twist, swing;
    OrthoPair(build.rotation * axis, build.rotation * swingAxis, twist, swing);
    // The constraint twists about its X axis and swings first about Z, then about Y.
    glm::vec3 third = glm::cross(swing, twist);
    btTransform frameA = build.FrameIn(*build.a, twist, third, swing);
    btTransform frameB = build.FrameIn(*build.b, twist, third, swing);
    // Its twist range is symmetric: turning A's frame by the middle of the range shifts it in place.
    float low = std::min(lowTwistLimit, highTwistLimit), high = std::max(lowTwistLimit, highTwistLimit);
    float middle = glm::radians((low + high) * 0.5f);
    frameA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -middle)));
    auto cone = std::make_unique<btConeTwistConstraint>(*build.a, *build.b, frameA, frameB);
    auto span = [](float degrees) { return glm::radians(std::clamp(degrees, 0.0f, 177.0f)); };
    cone->setLimit(span(swing1Limit), span(swing2Limit), span((high - low) * 0.5f));
    build.constraint = std::move(cone);
}

}  // namespace eng
