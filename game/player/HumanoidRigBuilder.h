#pragma once
// Builds the humanoid rig every character shares: eleven capsule bodies, one per TypeBone (the
// pelvis is the root), joined with human limits; skin meshes in the skin's colours; the animator
// with the procedural clips; the look's accessory; and, for the player, the breakable bones with their X-ray
// meshes. The rig starts animated (bodies kinematic, colliders off).
#include "game/player/HumanoidLook.h"
#include "game/player/HumanoidRig.h"

namespace eng {
class Transform;
}

struct HumanoidRigOptions {
    int layer = 0;                // of every bone
    uint32_t groundMask = 0;      // the ragdoll's ground layers for steering
    bool breakableBones = false;  // PlayerBone on every bone, with X-ray meshes and centre points
    HumanoidLook look;
};

class HumanoidRigBuilder {
public:
    // Builds "Model" under `parent`, standing with its feet at the parent's origin, facing +z.
    static HumanoidRig Build(eng::Transform& parent, const HumanoidRigOptions& options);
};
