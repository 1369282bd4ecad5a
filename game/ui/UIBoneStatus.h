#pragma once
// The in-game bone silhouette: each broken bone lights its group's indicator for the rest of the round.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"

namespace eng {
class SceneObject;
}

class UIBoneStatus : public eng::Component {
public:
    // Authored; expected to start inactive.
    eng::Ref<eng::SceneObject> _skullBreak;
    eng::Ref<eng::SceneObject> _pevisBreak;
    eng::Ref<eng::SceneObject> _handBreak;
    eng::Ref<eng::SceneObject> _hipBreak;
    eng::Ref<eng::SceneObject> _legBreak;

    // Values outside the eleven bones light nothing.
    void BoneBreak(TypeBone typeBone);

private:
    // The indicator a bone lights, or null.
    eng::SceneObject* IndicatorOf(TypeBone typeBone) const;
};
