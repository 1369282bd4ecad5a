#include "game/levels/LevelNpcBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextMesh.h"
#include "game/levels/Layers.h"
#include "game/npc/NameTag.h"
#include "game/npc/NpcAnimatorController.h"
#include "game/npc/NpcBone.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcScoreTracker.h"
#include "game/npc/PvpNpcController.h"
#include "game/player/HumanoidRigBuilder.h"

namespace {

// The feet stand a little above the roof, so the edge tests start their rays above its surface.
constexpr float kStandLift = 0.02f;

void AddNameTag(eng::SceneObject& holder, const HumanoidRig& rig) {
    eng::SceneObject* tagObject = eng::SceneObject::Create("NameTag", &holder.GetTransform());
    tagObject->SetLayer(Layers::Npc);
    eng::SceneObject* label = eng::SceneObject::Create("Label", &tagObject->GetTransform());
    label->SetLayer(Layers::Npc);
    auto* text = label->AddComponent<eng::TextMesh>();
    text->characterSize = 0.4f;
    text->color = {1.0f, 0.95f, 0.4f, 1.0f};
    auto* tag = tagObject->AddComponent<NameTag>();
    tag->target = &rig.Bone(TypeBone::Pelvic)->GetTransform();
    tag->offset = {0.0f, 1.3f, 0.0f};
    // The character shows it once it wakes.
    tagObject->SetActive(false);
}

void BuildNpc(eng::SceneObject& group, const LevelNpcData& data) {
    eng::SceneObject* holder = eng::SceneObject::Create(data.name, &group.GetTransform());
    // Built switched off, so every part finds the others when it wakes.
    holder->SetActive(false);
    holder->SetLayer(Layers::Npc);
    holder->GetTransform().SetLocalPosition(data.position + glm::vec3(0.0f, kStandLift, 0.0f));
    holder->GetTransform().SetLocalEulerAngles(data.rotation);

    // Named as the level names it: the logs of its breaks say who.
    eng::SceneObject* character = eng::SceneObject::Create(data.name, &holder->GetTransform());
    character->SetLayer(Layers::Npc);
    NpcController* npc =
        data.versus ? character->AddComponent<PvpNpcController>() : character->AddComponent<NpcController>();
    npc->typeSkin = data.typeSkin;
    npc->Data = eng::Runtime::Require().Assets().Find<NpcData>(data.kind);

    HumanoidRigOptions options;
    options.layer = Layers::Npc;
    options.look = HumanoidLook::OfSkin(static_cast<int32_t>(data.typeSkin));
    HumanoidRig rig = HumanoidRigBuilder::Build(character->GetTransform(), options);
    if (rig.animator) rig.animator->SetController(NpcAnimatorController::Make());
    if (data.versus) {
        for (int i = 0; i < kBoneCount; ++i)
            if (eng::SceneObject* bone = rig.bones[i].Get())
                bone->AddComponent<NpcBone>()->boneType = static_cast<TypeBone>(i);
        AddNameTag(*holder, rig);
    }
    holder->SetActive(true);
}

}  // namespace

void LevelNpcBuilder::Build(eng::SceneObject& root, const LevelScene& level) {
    if (level.npcs.empty()) return;
    // Characters fall through each other and past the player: their falls never change the round's.
    eng::Physics::IgnoreLayerCollision(Layers::Npc, Layers::Npc);
    eng::Physics::IgnoreLayerCollision(Layers::Npc, Layers::Player);
    eng::SceneObject* group = eng::SceneObject::Create("Npcs", &root.GetTransform());
    for (const LevelNpcData& npc : level.npcs) BuildNpc(*group, npc);
    if (level.IsVersus()) root.AddComponent<NpcScoreTracker>();
}
