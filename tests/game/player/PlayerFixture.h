#pragma once
// A round without level content or screens: the managers a falling player reports to, the real
// player and camera rig, and helpers that hold the ragdoll in the air and throw it at props.
#include "fixtures/TestScene.h"

#include "app/CameraRigBuilder.h"
#include "app/PlayerBuilder.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LayerManager.h"
#include "game/levels/Layers.h"
#include "game/player/CameraManager.h"
#include "game/player/GameConfig.h"
#include "game/player/PlayerBone.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RagdollControl.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

#include <stdexcept>
#include <string>

struct PlayerRound {
    static constexpr float kSpawnHeight = 20.0f;

    // Distinct coins per bone, so a break paid for the wrong bone shows.
    static int32_t Coins(TypeBone bone) { return 10 + static_cast<int32_t>(bone); }

    PlayerRound() {
        eng::Scene& active = *eng::SceneManager::GetActiveScene();
        eng::Physics::IgnoreLayerCollision(Layers::Player, Layers::Player);
        eng::SceneObject* managers = scene.Create("GameManagers");
        master = managers->AddComponent<GameMaster>();
        round = managers->AddComponent<GamePlayController>();
        auto* config = managers->AddComponent<GameConfig>();
        for (int i = 0; i < kBoneCount; ++i)
            config->_typeBoneIntDictionary.Set(static_cast<TypeBone>(i), Coins(static_cast<TypeBone>(i)));
        managers->AddComponent<LayerManager>()->SetEnviroment(LayerMask::Of({Layers::Enviroment}));

        player = PlayerBuilder::BuildPlayer(active, 0, LayerMask::Of({Layers::Enviroment}).value);
        round->_playerController = player;
        ragdoll = player->Owner().GetComponentInChildren<RagdollControl>(true);
        cameras = CameraRigBuilder::Build(active, *ragdoll->RootIK(), player->GetTransform());

        eng::SceneObject* spawn = scene.Create("SpawnPoint");
        spawn->GetTransform().SetPosition({0.0f, kSpawnHeight, 0.0f});
        scene.Create("Level")->AddComponent<GameLevel>()->SetSpawnPoint(&spawn->GetTransform());
        scene->RunFrames(2);
        // What the loader's ready event does: the player at the spawn, the main camera on, counts at 0.
        round->OnGameReady();
        scene->RunFrames(1);
    }

    void RunUntilGameTime(double time) {
        scene->RunUntil([time] { return eng::Time::time() >= time; }, 60.0);
    }
    void RunUntilFallTime(double seconds) { RunUntilGameTime(player->TimeFall() + seconds); }

    // The fall begins with the ragdoll hanging still where it stood: no push, no gravity.
    void StartHovering() {
        player->_forceStartFall = 0.0f;
        player->StartFall();
        ragdoll->SetGravity(false);
        scene->RunFrames(2);
        ragdoll->SetVelocity(glm::vec3(0.0f));
    }

    PlayerBone& Bone(TypeBone type) {
        for (PlayerBone* bone : player->Owner().GetComponentsInChildren<PlayerBone>(true))
            if (bone->TypeBone() == type) return *bone;
        throw std::runtime_error("no such bone");
    }
    // The lowest point of a bone's capsule, as it hangs now.
    glm::vec3 BottomOf(TypeBone type) {
        PlayerBone& bone = Bone(type);
        auto* capsule = bone.Owner().GetComponent<eng::CapsuleCollider>();
        glm::vec3 axis(0.0f);
        axis[capsule->direction] = capsule->height * 0.5f;
        eng::Transform& t = bone.GetTransform();
        glm::vec3 a = t.TransformPoint(capsule->center + axis), b = t.TransformPoint(capsule->center - axis);
        glm::vec3 end = a.y < b.y ? a : b;
        return end - glm::vec3(0.0f, capsule->radius, 0.0f);
    }

    // A box whose top face is centred at `top`.
    eng::SceneObject* Block(const std::string& name, const glm::vec3& top, const glm::vec3& size,
                            int layer = Layers::Enviroment, const std::string& tag = "Untagged") {
        eng::SceneObject* block = scene.Create(name);
        block->SetLayer(layer);
        block->SetTag(tag);
        block->GetTransform().SetPosition(top - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        block->AddComponent<eng::BoxCollider>()->size = size;
        return block;
    }
    // A small cube just under one bone, so only that bone can land on it.
    eng::SceneObject* PostUnder(TypeBone type, const std::string& name, int layer = Layers::Enviroment,
                                const std::string& tag = "Untagged") {
        return Block(name, BottomOf(type) - glm::vec3(0.0f, 0.03f, 0.0f), glm::vec3(0.1f), layer, tag);
    }
    // A ledge under the standing player, its top at the player's feet.
    eng::SceneObject* Ledge(const glm::vec3& size) {
        return Block("Ledge", player->GetTransform().Position(), size);
    }

    // Every body at the same velocity, so the rig moves as one piece.
    void Throw(const glm::vec3& velocity) { ragdoll->SetVelocity(velocity); }

    int Breaks(TypeBone type) const {
        const int* count = round->BoneBreakDict().Find(type);
        return count ? *count : -1;
    }
    // The virtual camera's object is switched on.
    bool CameraOn(eng::VirtualCamera* camera) const { return camera && camera->Owner().ActiveSelf(); }

    // A minimal in-game screen whose joystick the arrow keys feed.
    eng::Joystick* AddJoystick() {
        eng::SceneObject* ui = scene.Create("UIRoot");
        eng::SceneObject* panel = eng::SceneObject::Create("PanelInGame", &ui->GetTransform());
        auto* hud = panel->AddComponent<PanelInGame>();
        eng::Joystick* joystick =
            eng::SceneObject::Create("Joystick", &panel->GetTransform())->AddComponent<eng::Joystick>();
        hud->_joystick = joystick;
        ui->AddComponent<UIManager>()->m_IsNeedDestroy = true;
        scene->RunFrames(1);
        return joystick;
    }

    TestScene scene;
    GameMaster* master = nullptr;
    GamePlayController* round = nullptr;
    PlayerController* player = nullptr;
    RagdollControl* ragdoll = nullptr;
    CameraManager* cameras = nullptr;
};
