/*
 * Assembles the gameplay scene in one pass: the managers, then the player and the bonus-level
 * runner, the preview, the camera rig and last the user-interface root with its screens. Parts
 * made early are written straight into manager fields or handed to later builders, so the order of
 * the calls matters. The camera rig, for one, needs the player's ragdoll and the runner, and the
 * X-ray hook at the end needs the in-game panel to be built.
 */
#include "app/GameplaySceneBuilder.h"

#include "app/BestDealScreenBuilder.h"
#include "app/AdScreenBuilder.h"
#include "app/CameraRigBuilder.h"
#include "app/DailyRewardScreenBuilder.h"
#include "app/GameContent.h"
#include "app/GameAssets.h"
#include "app/HomeScreenBuilder.h"
#include "app/InGameScreenBuilder.h"
#include "app/PlayerBuilder.h"
#include "app/PreviewBuilder.h"
#include "app/ResultScreenBuilder.h"
#include "app/ShopScreenBuilder.h"
#include "app/SkinWardrobe.h"
#include "app/SpinScreenBuilder.h"
#include "app/VersusScreenBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayManager.h"
#include "game/levels/LayerManager.h"
#include "game/levels/PlayerBonusLevel.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollControl.h"
#include "game/progression/DataManager.h"
#include "game/progression/PlayerPreview.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

void GameplaySceneBuilder::Build(eng::Scene& scene, const GameAssets& assets, const GameContent& content,
                                 const ShowRewarded& rewarded) {
    eng::SceneObject* managers = scene.CreateObject("GameManagers");
    managers->AddComponent<GameMaster>();
    auto* gameplay = managers->AddComponent<GamePlayManager>();
    gameplay->_onGameReload = assets.reloadGame;
    gameplay->_onGameReloadToPVP = assets.reloadToPVPMode;
    gameplay->_onGameEnd = assets.gameEnd;
    // Kept in a variable because its player, runner and preview fields can only be filled further
    // down, once those objects exist.
    auto* round = managers->AddComponent<GamePlayController>();
    managers->AddComponent<GameCheat>();

    // Without a DataManager the skin falls back to 0, and without a LayerManager the ground value
    // does too, so neither has to exist for the scene to be built. A negative saved ID, such as
    // -1, becomes skin 0 in `worn` below.
    int skin = DataManager::I() ? DataManager::I()->SaveData().IDSkinSelected : 0;
    uint32_t ground = LayerManager::I() ? LayerManager::I()->Enviroment().value : 0;
    PlayerController* player = PlayerBuilder::BuildPlayer(scene, skin, ground);
    PlayerBonusLevel* runner = PlayerBuilder::BuildRunner(scene, skin);
    round->_playerController = player;
    round->_playerBonusLevel = runner;
    // Both follow the worn skin as it changes in the shop.
    const auto worn = static_cast<TypeSkin>(skin >= 0 ? skin : 0);
    // The list holds addresses, so both characters are fitted in place. A root with no child
    // called "Model" is passed over.
    for (eng::Transform* root : {&player->GetTransform(), &runner->GetTransform()})
        if (eng::Transform* model = root->Find("Model")) SkinWardrobe::Fit(model->Owner(), worn);
    round->_playerPreview = PreviewBuilder::Build(scene, worn);
    // The parts find each other only once the scene wakes, so the rig is read directly here.
    RagdollControl* ragdoll = player->Owner().GetComponentInChildren<RagdollControl>(true);
    // Relies on BuildPlayer having put a RagdollControl with its root set under the player, as
    // both pointers are followed here.
    CameraRigBuilder::Build(scene, *ragdoll->RootIK(), runner->GetTransform());

    eng::SceneObject* ui = scene.CreateObject("UIRoot");
    ui->AddComponent<eng::Canvas>();
    ui->AddComponent<UIManager>()->m_IsNeedDestroy = true;
    HomeScreenBuilder::Build(*ui);
    AdScreenBuilder::BuildPrivacyButton(*ui);
    InGameScreenBuilder::Build(*ui);
    ResultScreenBuilder::Build(*ui, rewarded);
    ShopScreenBuilder::Build(*ui, content.skins, rewarded);
    SpinScreenBuilder::Build(*ui, content.spin, rewarded);
    DailyRewardScreenBuilder::Build(*ui, content.daily, rewarded);
    BestDealScreenBuilder::Build(*ui, rewarded);
    VersusScreenBuilder::Build(*ui);
    // The X-ray window follows the breaking bone on screen through the rendering camera.
    if (auto* hud = ui->GetComponentInChildren<PanelInGame>(true))
        hud->_worldToScreenPoint = [](const glm::vec3& point) {
            // The camera is looked up at each call rather than captured, so the hook follows
            // whichever camera is the main one at that moment. With none, the world point comes
            // back unchanged.
            eng::Camera* camera = eng::Camera::Main();
            return camera ? camera->WorldToScreenPoint(point) : point;
        };
}
