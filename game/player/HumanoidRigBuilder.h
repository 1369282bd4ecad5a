#pragma once
// Builds the humanoid rig every character shares: eleven capsule bodies, one per TypeBone (the
// pelvis is the root), joined with human limits; skin meshes in the skin's colours; the animator
// with the procedural clips; and, for the player, the breakable bones with their X-ray meshes.
// The rig starts animated (bodies kinematic, colliders off).
#include "game/player/HumanoidRig.h"

#include <glm/vec4.hpp>

namespace eng {
class Transform;
}

struct HumanoidLook {
    glm::vec4 skin{0.93f, 0.75f, 0.6f, 1.0f};
    glm::vec4 shirt{0.2f, 0.45f, 0.85f, 1.0f};
    glm::vec4 trousers{0.18f, 0.2f, 0.28f, 1.0f};

    // The colours of a worn skin, by its value (unknown values look like the first skin).
    static HumanoidLook OfSkin(int32_t skin);
};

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
