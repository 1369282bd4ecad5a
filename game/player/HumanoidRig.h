#pragma once
// What the rig builder made: the model object and its bones by TypeBone.
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"

#include <array>

namespace eng {
class Animator;
class Rigidbody;
class SceneObject;
}  // namespace eng

class PlayerBone;
class RagdollControl;

struct HumanoidRig {
    eng::Ref<eng::SceneObject> model;
    eng::Ref<eng::Animator> animator;
    eng::Ref<RagdollControl> ragdoll;
    std::array<eng::Ref<eng::SceneObject>, kBoneCount> bones;  // by TypeBone value
    std::array<eng::Ref<PlayerBone>, kBoneCount> playerBones;  // set when built with bones to break

    eng::SceneObject* Bone(TypeBone bone) const { return bones[static_cast<int>(bone)].Get(); }
};
