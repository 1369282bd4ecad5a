#pragma once
// A hinge: the bodies rotate relative to each other about `axis` only, within [min, max] degrees of
// the pose they had when the joint was built (positive is counter-clockwise seen down the axis).
#include "engine/physics/Joint.h"

namespace eng {

struct JointLimits {
    float min = -45.0f;
    float max = 45.0f;
};

class HingeJoint : public Joint {
public:
    bool useLimits = true;
    JointLimits limits;

protected:
    void Build(JointBuild& build) const override;
};

}  // namespace eng
