/*
 * Builds the Bullet constraint for a hinge by giving both bodies one shared frame at the pivot
 * whose Z column is the hinge axis.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsBody.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <algorithm>
#include <glm/trigonometric.hpp>

namespace eng {

void HingeJoint::Build(JointBuild& build) const {
    glm::vec3 hinge, across;
    OrthoPair(build.rotation * axis, build.rotation * glm::vec3(0, 1, 0), hinge, across);
    // The constraint turns about its Z axis.
    glm::vec3 third = glm::cross(hinge, across);
    btTransform frameA = build.FrameIn(*build.a, across, third, hinge);
    btTransform frameB = build.FrameIn(*build.b, across, third, hinge);
    auto constraint = std::make_unique<btHingeConstraint>(*build.a, *build.b, frameA, frameB);
    if (useLimits) {
        // Bullet reads a lower limit above the upper one as no limit, so swapped values are put in
        // order: 30 and -10 become -10 to 30.
        float low = std::min(limits.min, limits.max), high = std::max(limits.min, limits.max);
        constraint->setLimit(glm::radians(low), glm::radians(high));
    }
    build.constraint = std::move(constraint);
}

}  // namespace eng
