#pragma once
// A ball joint with human limits: the connected body swings within an elliptic cone around `axis`
// (swing1 around `swingAxis`, swing2 around the third axis) and twists about `axis` within
// [lowTwistLimit, highTwistLimit]. Angles in degrees.
#include "engine/physics/Joint.h"

namespace eng {

class CharacterJoint : public Joint {
public:
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // in this object's local space
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

protected:
    void Build(JointBuild& build) const override;
};

}  // namespace eng
