#include "app/GameplaySceneBuilder.h"

#include "app/GameAssets.h"
#include "app/HomeScreenBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayManager.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelGameWinBonus.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/UIManager.h"

namespace {

template <class T> void AddPanel(eng::SceneObject& root, const char* name) {
    eng::SceneObject* object = eng::SceneObject::Create(name, &root.GetTransform());
    eng::RectTransform::Of(*object).FillParent();
    object->SetActive(false);
    object->AddComponent<T>();
}

}  // namespace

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
    AddPanel<PanelInGame>(*ui, "PanelInGame");
    AddPanel<PanelGameWin>(*ui, "PanelGameWin");
    AddPanel<PanelGameWinBonus>(*ui, "PanelGameWinBonus");
    AddPanel<PanelRateUs>(*ui, "PanelRateUs");
}
