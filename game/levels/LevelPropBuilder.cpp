#include "game/levels/LevelPropBuilder.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/flow/GameTypes.h"
#include "game/levels/HideObject.h"
#include "game/levels/Layers.h"
#include "game/levels/SawUI.h"
#include "game/levels/SpringMattress.h"
#include "game/player/HumanoidRigBuilder.h"

#include <algorithm>
#include <glm/common.hpp>
#include <memory>
#include <string>
#include <vector>

namespace {

// A standing character: the rig stands inside the prop's capsule, unscaled, feet at its bottom.
void BuildTarget(eng::SceneObject& object, const LevelPropData& data) {
    // Without the flag the target has its collider but no body. With it, frozen rotation keeps the
    // capsule upright when it is pushed.
    if (data.params.Flag("rigidbody", false)) {
        auto* body = object.AddComponent<eng::Rigidbody>();
        body->mass = 60.0f;
        body->constraints = eng::RigidbodyConstraints::FreezeRotation;
    }
    eng::SceneObject* visual = eng::SceneObject::Create("Character", &object.GetTransform());
    // The floor of 0.001 on each axis keeps the division below finite for a size of 0.
    glm::vec3 size = glm::max(data.body.size, glm::vec3(1e-3f));
    // Cancels the scale inherited from the solid: a size of (0.5, 2, 0.5) gives the child (2, 0.5,
    // 2), and the two multiply to 1.
    visual->GetTransform().SetLocalScale(1.0f / size);
    // Measured in the solid's unit space, where the capsule runs from -0.5 to 0.5: at a height of
    // 2 m this is 1 m below the centre.
    visual->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    HumanoidRigOptions options;
    options.layer = Layers::Npc;
    std::optional<TypeSkin> skin = EnumFromName<TypeSkin>(data.params.Text("skin", "Man"));
    // An unknown skin name falls back to skin 0.
    options.look = HumanoidLook::OfSkin(skin ? static_cast<int32_t>(*skin) : 0);
    HumanoidRigBuilder::Build(visual->GetTransform(), options);
}

void BuildSaw(eng::SceneObject& object, const LevelPropData& data) {
    // Kinematic: the blade turns every frame without waking every body in the level.
    object.AddComponent<eng::Rigidbody>()->isKinematic = true;
    auto* saw = object.AddComponent<SawUI>();
    // The component's own initial values serve as the fallbacks, so they are set in one place.
    saw->rotationSpeed = data.params.Number("rotationSpeed", saw->rotationSpeed);
    saw->pushForce = data.params.Number("pushForce", saw->pushForce);
}

// The pad squashes and springs up once when the run starts.
std::shared_ptr<const eng::AnimationClip> SpringClip() {
    return std::make_shared<const eng::AnimationClip>(
        "Spring", 0.6f, false, std::vector<std::string>{"Pad"}, [](float t, eng::AnimationPose& pose) {
            // Falls from 0 to -1 over the first 0.15, then starts again at 1 and fades to 0 at
            // 0.6. At t = 0.375 it is 0.5, which lifts the pad by 0.2.
            float squash = t < 0.15f ? -t / 0.15f : std::max(0.0f, 1.0f - (t - 0.15f) / 0.45f);
            pose.SetOffset(0, {0.0f, 0.4f * squash, 0.0f});
        });
}

void BuildSpringMattress(eng::SceneObject& object) {
    // The name must equal the one in SpringClip's list, whose entry 0 the clip moves.
    eng::SceneObject::Create("Pad", &object.GetTransform());
    object.AddComponent<eng::Animator>()->SetController(
        eng::HumanoidClips::MakeTriggerController("Jump", SpringClip()));
    object.AddComponent<SpringMattress>();
}

// The board turns on a pin through its middle, along its own z, held by a still body beside it
// that nothing reaches (it sits inside the board, which does not collide with it).
void BuildTipper(eng::SceneObject& object, const LevelPropData& data) {
    eng::SceneObject* pin = eng::SceneObject::Create(object.Name() + "Pin", object.GetTransform().Parent());
    pin->GetTransform().SetPosition(object.GetTransform().Position());
    pin->GetTransform().SetRotation(object.GetTransform().Rotation());
    pin->SetLayer(object.Layer());
    pin->AddComponent<eng::SphereCollider>()->radius = 0.05f;
    auto* still = pin->AddComponent<eng::Rigidbody>();
    still->isKinematic = true;

    auto* board = object.AddComponent<eng::Rigidbody>();
    board->mass = data.params.Number("mass", 40.0f);
    auto* hinge = object.AddComponent<eng::HingeJoint>();
    hinge->connectedBody = still;
    hinge->axis = {0.0f, 0.0f, 1.0f};
    // Degrees from the pose it is built in, counter-clockwise seen down its z; a board built sloping
    // limits the way back to level, so nothing comes to rest on it.
    float most = data.params.Number("maxAngle", 35.0f);
    hinge->limits = eng::JointLimits{data.params.Number("minAngle", -most), most};
}

}  // namespace

void LevelPropBuilder::Build(eng::SceneObject& object, const LevelPropData& data) {
    switch (data.kind) {
    case LevelPropKind::Target: BuildTarget(object, data); break;
    case LevelPropKind::Saw: BuildSaw(object, data); break;
    case LevelPropKind::SpringMattress: BuildSpringMattress(object); break;
    case LevelPropKind::Tipper: BuildTipper(object, data); break;
    case LevelPropKind::Hideable: object.AddComponent<HideObject>(); break;
    case LevelPropKind::OilTank:
    case LevelPropKind::Cushion: break;
    }
}
