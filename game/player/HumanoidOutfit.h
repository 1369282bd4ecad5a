#pragma once
// Dresses a humanoid rig: the cloth materials of its body parts, with the look's pattern and a
// thin rim light, and the accessory built from primitives on its head or chest. Accessories only
// draw: no colliders, no bodies, so a costume never changes how the ragdoll falls.
#include "game/player/HumanoidLook.h"

#include <memory>
#include <string>

namespace eng {
class Material;
class SceneObject;
}  // namespace eng

class HumanoidOutfit {
public:
    enum class Part { Skin, Shirt, Trousers };

    // The material of one kind of body part in this look.
    static std::shared_ptr<const eng::Material> Cloth(Part part, const HumanoidLook& look);
    // Adds the look's accessory under the head and chest bones, on their layer.
    static void AddAccessory(eng::SceneObject& head, eng::SceneObject& chest, const HumanoidLook& look);
};
