#include "app/GameplaySceneBuilder.h"

#include "app/GameAssets.h"
#include "app/HomeScreenBuilder.h"
#include "app/InGameScreenBuilder.h"
#include "app/ResultScreenBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayManager.h"
#include "game/ui/UIManager.h"

void GameplaySceneBuilder::Build(eng::Scene& scene, const GameAssets& assets) {
    eng::SceneObject* managers = scene.CreateObject("GameManagers");
    managers->AddComponent<GameMaster>();
    auto* gameplay = managers->AddComponent<GamePlayManager>();
    gameplay->_onGameReload = assets.reloadGame;
    gameplay->_onGameReloadToPVP = assets.reloadToPVPMode;
    gameplay->_onGameEnd = assets.gameEnd;
    managers->AddComponent<GamePlayController>();
    managers->AddComponent<GameCheat>();

    eng::SceneObject* ui = scene.CreateObject("UIRoot");
    ui->AddComponent<eng::Canvas>();
    ui->AddComponent<UIManager>()->m_IsNeedDestroy = true;
    HomeScreenBuilder::Build(*ui);
    InGameScreenBuilder::Build(*ui);
    ResultScreenBuilder::Build(*ui);
}
