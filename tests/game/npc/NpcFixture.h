#pragma once
// A roof with a drop on every side and characters built on it as a level builds them, with the
// managers a versus fall reports to.
#include "fixtures/TestScene.h"

#include "engine/core/AssetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/EventManager.h"
#include "game/levels/LayerManager.h"
#include "game/levels/Layers.h"
#include "game/levels/LevelNpcBuilder.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcScoreTracker.h"
#include "game/npc/PvpNpcController.h"
#include "game/player/GameConfig.h"

#include <string>
#include <vector>

struct NpcRoof {
    static constexpr float kRoofTop = 10.0f;

    // Distinct coins per bone, so a score paid for the wrong bone shows.
    static int32_t Coins(TypeBone bone) { return 10 + static_cast<int32_t>(bone); }

    // A square roof `width` wide with its top at kRoofTop, centred on the origin, over open air.
    explicit NpcRoof(float width = 8.0f) {
        eng::SceneObject* managers = scene.Create("Managers");
        auto* config = managers->AddComponent<GameConfig>();
        for (int i = 0; i < kBoneCount; ++i)
            config->_typeBoneIntDictionary.Set(static_cast<TypeBone>(i), Coins(static_cast<TypeBone>(i)));
        managers->AddComponent<LayerManager>()->SetEnviroment(LayerMask::Of({Layers::Enviroment}));
        roof = Block("Roof", {0.0f, kRoofTop, 0.0f}, {width, 1.0f, width});
        level.name = "Test";
    }

    // A box on the environment layer whose top face is centred at `top`.
    eng::SceneObject* Block(const std::string& name, const glm::vec3& top, const glm::vec3& size) {
        eng::SceneObject* block = scene.Create(name);
        block->SetLayer(Layers::Enviroment);
        block->GetTransform().SetPosition(top - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        block->AddComponent<eng::BoxCollider>()->size = size;
        return block;
    }

    // A kind registered under `name` for the characters to use.
    NpcData& Kind(const std::string& name) { return *scene->Assets().GetOrCreate<NpcData>(name); }

    // A character with its feet at (x, roof top, z), turned `yaw` degrees about y.
    void Add(const std::string& name, float x, float z, float yaw = 0.0f, bool versus = false,
             const std::string& kind = "NpcData") {
        LevelNpcData npc;
        npc.name = name;
        npc.kind = kind;
        npc.position = {x, kRoofTop, z};
        npc.rotation = {0.0f, yaw, 0.0f};
        npc.versus = versus;
        level.npcs.push_back(npc);
    }

    // Builds every character added so far under a level root, and lets them wake.
    void Build() {
        root = scene.Create("Level");
        LevelNpcBuilder::Build(*root, level);
        scene->RunFrames(2);
    }

    NpcController& Npc(const std::string& name) {
        for (NpcController* npc : root->GetComponentsInChildren<NpcController>(true))
            if (npc->GetTransform().Parent()->Owner().Name() == name) return *npc;
        throw std::runtime_error("no character " + name);
    }
    NpcScoreTracker* Tracker() { return root->GetComponent<NpcScoreTracker>(); }

    void RunFor(double seconds) { scene->RunFor(seconds); }

    TestScene scene;
    LevelScene level;
    eng::SceneObject* roof = nullptr;
    eng::SceneObject* root = nullptr;
};
