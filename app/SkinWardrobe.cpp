/*
 * Turns a humanoid model's meshes and props into renderer sets, one per skin. Fit gathers the
 * parts the model already carries, registers them in a new SkinDict under the built-in skin, and
 * leaves there a callback that leads to Dress. Dress builds a donor rig in the wanted look, moves
 * its parts across to the bones of the same name and wraps them in a set of their own. Both rely
 * on CollectParts, whose holder names are the keys that FindBone resolves.
 */
#include "app/SkinWardrobe.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/HumanoidRigBuilder.h"
#include "game/progression/SkinDict.h"
#include "game/progression/SkinRenderer.h"

#include <string>
#include <vector>

namespace {

bool IsBone(eng::SceneObject& object) { return object.GetComponent<eng::Rigidbody>() != nullptr; }

// What the skin is made of: every child of the model or of a bone that is not itself a bone, nor the
// X-ray centre of a breakable bone. Each comes with the name of what it hangs on.
struct Part {
    eng::SceneObject* object;
    std::string holder;
};

// Descends through bones only, so a part is listed once and keeps its own children with it. Parts
// directly on the model get an empty holder name, which FindBone reads as the model itself.
void CollectParts(eng::SceneObject& holder, bool isModel, std::vector<Part>& parts) {
    for (eng::Transform* child : holder.GetTransform().Children()) {
        eng::SceneObject& object = child->Owner();
        if (IsBone(object)) {
            CollectParts(object, false, parts);
        } else if (object.Name() != "Center") {
            parts.push_back({&object, isModel ? std::string() : holder.Name()});
        }
    }
}

eng::SceneObject* FindBone(eng::SceneObject& model, const std::string& name) {
    if (name.empty()) return &model;
    std::vector<eng::SceneObject*> open{&model};
    while (!open.empty()) {
        eng::SceneObject* at = open.back();
        open.pop_back();
        if (at != &model && at->Name() == name && IsBone(*at)) return at;
        for (eng::Transform* child : at->GetTransform().Children()) open.push_back(&child->Owner());
    }
    return nullptr;
}

SkinRenderer* NewRenderer(eng::SceneObject& model, TypeSkin skin, const std::vector<Part>& parts) {
    eng::SceneObject* holder = eng::SceneObject::Create("Skin_" + ToString(skin), &model.GetTransform());
    auto* renderer = holder->AddComponent<SkinRenderer>();
    for (const Part& part : parts) renderer->_renders.emplace_back(part.object);
    return renderer;
}

}  // namespace

SkinDict* SkinWardrobe::Fit(eng::SceneObject& model, TypeSkin builtIn, bool isNpcSkin) {
    std::vector<Part> parts;
    CollectParts(model, true, parts);
    auto* dict = model.AddComponent<SkinDict>();
    dict->isNpcSkin = isNpcSkin;
    dict->_skinConfig.Set(builtIn, eng::Ref<SkinRenderer>(NewRenderer(model, builtIn, parts)));
    eng::Ref<eng::SceneObject> target(&model);
    // The callback tests its Ref before each use and answers null when the model can no longer be
    // reached.
    dict->_dress = [target](TypeSkin skin) -> SkinRenderer* {
        return target ? Dress(*target.Get(), skin) : nullptr;
    };
    return dict;
}

SkinRenderer* SkinWardrobe::Dress(eng::SceneObject& model, TypeSkin skin) {
    // The stand-in stays under a switched-off holder: none of its bodies or animators ever wake.
    eng::SceneObject* holder = eng::SceneObject::Create("Wardrobe", model.GetTransform().Parent());
    holder->SetActive(false);
    HumanoidRigOptions options;
    options.layer = model.Layer();
    options.look = HumanoidLook::OfSkin(static_cast<int32_t>(skin));
    HumanoidRig donor = HumanoidRigBuilder::Build(holder->GetTransform(), options);
    std::vector<Part> parts;
    CollectParts(*donor.model.Get(), true, parts);
    std::vector<Part> moved;
    for (const Part& part : parts) {
        // A part whose bone has no namesake on this model is skipped, stays under the holder and
        // goes when that is destroyed.
        eng::SceneObject* onto = FindBone(model, part.holder);
        if (!onto) continue;
        // Switched off before the move: once out of the inactive holder, the part would otherwise
        // show at once on an active model.
        part.object->SetActive(false);
        part.object->GetTransform().SetParent(&onto->GetTransform(), false);
        moved.push_back(part);
    }
    eng::SceneObject::Destroy(holder);
    return NewRenderer(model, skin, moved);
}
