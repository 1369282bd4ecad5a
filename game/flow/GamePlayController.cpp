#include "game/flow/GamePlayController.h"

#include "engine/core/Runtime.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelConfig.h"
#include "game/player/GameConfig.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIBoneStatus.h"
#include "game/ui/UIManager.h"

void GamePlayController::OnEnable() {
    EventManager::OnGameReady.Add(this, [this] { OnGameReady(); });
}

void GamePlayController::OnDisable() { EventManager::OnGameReady.Remove(this); }

void GamePlayController::Init() {
    LevelConfig* levels = LevelConfig::I();
    GameMaster* master = GameMaster::I();
    if (!levels || !master) return;
    // The normal catalogue decides, in versus mode too.
    _levelInfo = levels->GetLevelInfo(master->LEVEL());
    _isLevelBonus = _levelInfo.TypeLevel == TypeLevel::Bonus;
}

void GamePlayController::Active() { _isActive = true; }

void GamePlayController::OnGameReady() {
    _isGameReady = true;
    if (_isLevelBonus) return;
    _gameLevel = eng::Runtime::Require().GetWorld().FindFirstActive<::GameLevel>();
    // Without a level there is nothing to count on.
    if (!_gameLevel) return;
    _boneBreakDict = TypeBoneIntDict();
    for (int i = 0; i < kBoneCount; ++i) _boneBreakDict.Set(static_cast<TypeBone>(i), 0);
}

void GamePlayController::EndGame() {
    if (_isEndGame) return;
    _isEndGame = true;
}

std::string GamePlayController::RatingWord(int32_t money) {
    switch (money) {
    case 10: return "GOOD!";
    case 15: return "COOL!";
    case 20: return "GREAT!";
    case 25: return "EXCELLENT!";
    default: return "";
    }
}

std::string GamePlayController::BreakBone(TypeBone typeBone, const glm::vec3&, const glm::vec3&,
                                          const glm::vec3&) {
    _boneBreakDict[typeBone] += 1;
    int32_t money = GameConfig::I() ? GameConfig::I()->GetMoneyByBone(typeBone) : 0;
    _moneyCollect += money;
    std::string text = RatingWord(money) + " +" + std::to_string(money);
    UIManager* ui = UIManager::I();
    if (PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr) {
        hud->ShowTextStatusBreak(text);
        if (::UIBoneStatus* bones = hud->UIBoneStatus()) bones->BoneBreak(typeBone);
    }
    return text;
}

int32_t GamePlayController::GetGameScore() const {
    int32_t total = 0;
    for (const auto& [bone, count] : _boneBreakDict) total += count;
    return total;
}
