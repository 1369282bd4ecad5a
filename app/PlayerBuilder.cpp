/*
 * Assembles each player as a root object carrying its gameplay components, with a humanoid rig
 * from HumanoidRigBuilder built beneath it. Both methods keep the same order: create the root
 * inactive, add the components, build the rig, store the rig part the component needs, then
 * activate. The falling player gets the animator, the runner the ragdoll control. Both share the
 * Player tag and layer.
 */
#include "app/PlayerBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Layers.h"
#include "game/levels/PlayerBonusLevel.h"
#include "game/levels/Tag.h"
#include "game/player/FallWind.h"
#include "game/player/HumanoidRigBuilder.h"
#include "game/player/PlayerAnimationEvent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

#include <cstdint>

namespace {

// A rig's own bones and walking capsule never collide with each other.
void KeepRigsApart() { eng::Physics::IgnoreLayerCollision(Layers::Player, Layers::Player); }

}  // namespace

PlayerController* PlayerBuilder::BuildPlayer(eng::Scene& scene, int skin, uint32_t groundMask) {
    // The rule is set for the layer pair rather than for one rig, so it covers everything on the
    // Player layer, and it is in place before this player's first collider exists.
    KeepRigsApart();
    eng::SceneObject* root = scene.CreateObject("Player");
    // Built switched off, so every part finds the others when it wakes.
    root->SetActive(false);
    root->SetTag(Tag::Player);
    root->SetLayer(Layers::Player);
    auto* capsule = root->AddComponent<eng::CharacterController>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Half the height, so the capsule runs from 0 to 1.8 and the root's origin sits at the feet.
    capsule->center = {0.0f, 0.9f, 0.0f};
    capsule->stepOffset = 0.3f;
    root->AddComponent<PlayerMovement>();
    auto* player = root->AddComponent<PlayerController>();
    // A hop off the ledge: the same push on every bone, so it is sized for the lightest.
    player->_forceStartFall = 150.0f;

    HumanoidRigOptions options;
    options.layer = Layers::Player;
    options.groundMask = groundMask;
    options.breakableBones = true;
    options.look = HumanoidLook::OfSkin(skin);
    HumanoidRig rig = HumanoidRigBuilder::Build(root->GetTransform(), options);
    player->_animator = rig.animator;
    // The receiver goes on the animator's own object, not on the root; a rig without an animator
    // skips it.
    if (rig.animator) rig.animator->Owner().AddComponent<PlayerAnimationEvent>();
    root->AddComponent<FallWind>();
    root->SetActive(true);
    return player;
}

PlayerBonusLevel* PlayerBuilder::BuildRunner(eng::Scene& scene, int skin) {
    KeepRigsApart();
    eng::SceneObject* root = scene.CreateObject("PlayerBonusLevel");
    root->SetActive(false);
    root->SetTag(Tag::Player);
    root->SetLayer(Layers::Player);
    root->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // The trigger volume that meets the doors and the finish.
    auto* volume = root->AddComponent<eng::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {0.8f, 1.8f, 0.6f};
    volume->center = {0.0f, 0.9f, 0.0f};
    // Kinematic, so gravity and contacts do not push the runner.
    root->AddComponent<eng::Rigidbody>()->isKinematic = true;
    auto* runner = root->AddComponent<PlayerBonusLevel>();

    // Ground mask and breakable bones keep their defaults here.
    HumanoidRigOptions options;
    options.layer = Layers::Player;
    options.look = HumanoidLook::OfSkin(skin);
    HumanoidRig rig = HumanoidRigBuilder::Build(root->GetTransform(), options);
    runner->_ragdollControl = rig.ragdoll;
    root->SetActive(true);
    return runner;
}
