/*
 * Runs one round: Init chooses a normal or a bonus round from the saved level, OnGameReady finds
 * the level and zeroes the break counts, Active starts the player and the meter, and EndGame
 * closes the round once. Init sets _isLevelBonus, which steers the later steps, so it must run
 * before them. A break goes through CountBreak for its count and coins, then ShowBreak for text,
 * interface and sound; the round's coins gather in _moneyCollect.
 */
#include "game/flow/GamePlayController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaturatingMath.h"
#include "game/audio/SoundManager.h"
#include "game/flow/DistanceMeter.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/levels/DoorBonus.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelConfig.h"
#include "game/levels/PlayerBonusLevel.h"
#include "game/npc/NpcScoreTracker.h"
#include "game/player/CameraManager.h"
#include "game/player/GameConfig.h"
#include "game/player/PlayerBone.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollControl.h"
#include "game/progression/DataManager.h"
#include "game/services/HapticManager.h"
#include "game/services/VarloBridge.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIBoneStatus.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIProgressBar.h"

void GamePlayController::OnEnable() {
    EventManager::OnGameReady.Add(this, [this] { OnGameReady(); });
}

void GamePlayController::OnDisable() { EventManager::OnGameReady.Remove(this); }

namespace {

void SetCameraActive(eng::VirtualCamera* camera, bool active) {
    if (camera) camera->Owner().SetActive(active);
}

CameraManager* Cameras() { return CameraManager::I(); }

}  // namespace

void GamePlayController::Init() {
    LevelConfig* levels = LevelConfig::I();
    GameMaster* master = GameMaster::I();
    if (!levels || !master) return;
    // The normal catalogue decides, in versus mode too.
    _levelInfo = levels->GetLevelInfo(master->LEVEL());
    _isLevelBonus = _levelInfo.TypeLevel == TypeLevel::Bonus;
    if (_isLevelBonus && Cameras()) SetCameraActive(Cameras()->CamLevelBonus(), true);
    // The kind of round decides which of the two player objects is active; Active() later starts
    // that same one.
    if (_playerController) _playerController->Owner().SetActive(!_isLevelBonus);
    if (_playerBonusLevel) _playerBonusLevel->Owner().SetActive(_isLevelBonus);
}

void GamePlayController::Active() {
    _isActive = true;
    if (_isLevelBonus) {
        if (_playerBonusLevel) _playerBonusLevel->Active();
        if (Cameras()) SetCameraActive(Cameras()->CamLevelBonus(), true);
    } else if (_playerController) {
        _playerController->Active();
    }
    if (VarloBridge* bridge = VarloBridge::instance.Get()) {
        GameMaster* master = GameMaster::I();
        DataManager* data = DataManager::I();
        // The logged number is the index plus one, so index 0 logs game_play_level1; 64 bits keep
        // the addition from overflowing.
        bridge->LogEvent("game_play_level" + std::to_string(int64_t{master ? master->LEVEL() : 0} + 1));
        bridge->LogEvent("play_char_" +
                         ToString(static_cast<TypeSkin>(data ? data->SaveData().IDSkinSelected : 0)));
    }
}

void GamePlayController::OnUpdate() {
    if (_isActive && !_isLevelBonus) UpdateDistanceMeter();
}

void GamePlayController::UpdateDistanceMeter() {
    ::PlayerController* player = _playerController.Get();
    // Any link from player to ragdoll to root, or from level to spawn point, may be missing; the
    // bar then keeps what it last showed.
    RagdollControl* ragdoll = player ? player->RagdollControl() : nullptr;
    eng::Transform* root = ragdoll ? ragdoll->RootIK() : nullptr;
    eng::Transform* spawn = _gameLevel ? _gameLevel->SpawnPoint() : nullptr;
    GameMaster* master = GameMaster::I();
    UIManager* ui = UIManager::I();
    PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr;
    ::UIProgressBar* bar = hud ? hud->UIProgressBar() : nullptr;
    // A spawn point on the ground would leave the meter nothing to measure.
    if (!root || !spawn || !master || !bar || spawn->Position().y <= 1e-3f) return;
    DistanceMeter meter = DistanceMeter::Compute(root->Position().y, spawn->Position().y, master->LEVEL());
    bar->UpdateProgress(meter.progress);
    if (meter.red) bar->UpdateColorFill({1.0f, 0.0f, 0.0f, 1.0f});
    bar->UpdateTextKm(meter.Text());
}

void GamePlayController::OnGameReady() {
    // Set before the early returns: StartGame refuses to begin until the controller is ready, and
    // that goes for a bonus round or one without a level too.
    _isGameReady = true;
    if (_isLevelBonus) return;
    _npcScoreTracker = eng::Runtime::Require().GetWorld().FindFirstActive<::NpcScoreTracker>();
    _gameLevel = eng::Runtime::Require().GetWorld().FindFirstActive<::GameLevel>();
    // Without a level there is nothing to count on.
    if (!_gameLevel || !_gameLevel->SpawnPoint()) return;
    if (_playerController) _playerController->Init(_gameLevel->SpawnPoint()->Position());
    if (Cameras()) SetCameraActive(Cameras()->MainCam(), true);
    // A fresh dictionary with a zero for each bone kind drops any counts made earlier.
    _boneBreakDict = TypeBoneIntDict();
    for (int i = 0; i < kBoneCount; ++i) _boneBreakDict.Set(static_cast<TypeBone>(i), 0);
}

void GamePlayController::EndGame() {
    // A repeated call does nothing, so the vibration and the player's ending happen once; a bonus
    // round gets the vibration alone.
    if (_isEndGame) return;
    _isEndGame = true;
    HapticManager::Vibrate(HapticManager::kLandingMs);
    if (!_isLevelBonus && _playerController) _playerController->EndGame();
}

void GamePlayController::CollectBonus(DoorBonus& doorBonus) {
    // The door is given the running total and its answer replaces that total; it isn't added to
    // it.
    _moneyCollect = doorBonus.ProcessValue(_moneyCollect);
}

// Matches exact amounts: 20 gives "GREAT!", while 19 or 30 gives no word and ShowBreak shows just
// the amount.
std::string GamePlayController::RatingWord(int32_t money) {
    switch (money) {
    case 10: return "GOOD!";
    case 15: return "COOL!";
    case 20: return "GREAT!";
    case 25: return "EXCELLENT!";
    default: return "";
    }
}

// Answers the coins of this one break, not the total: with 30 collected and a bone worth 20, the
// total becomes 50 and the answer is 20. Without a GameConfig the break is counted but pays 0.
int32_t GamePlayController::CountBreak(TypeBone typeBone) {
    _boneBreakDict[typeBone] += 1;
    int32_t money = GameConfig::I() ? GameConfig::I()->GetMoneyByBone(typeBone) : 0;
    // Authored coins may be anything a whole number holds; the round's total stops at the limit.
    _moneyCollect = eng::AddSaturated(_moneyCollect, money);
    return money;
}

std::string GamePlayController::ShowBreak(TypeBone typeBone, int32_t money) {
    std::string text = RatingWord(money) + " +" + std::to_string(money);
    UIManager* ui = UIManager::I();
    if (PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr) {
        hud->ShowTextStatusBreak(text);
        if (::UIBoneStatus* bones = hud->UIBoneStatus()) bones->BoneBreak(typeBone);
    }
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(SoundManager::BreakSound(typeBone));
    return text;
}

// Counting comes first and the event last, so listeners of OnBoneBroken run when the total is up
// to date and the player and interface have already been told.
std::string GamePlayController::BreakBone(PlayerBone& playerBone, const glm::vec3& point,
                                          const glm::vec3& normal, const glm::vec3& vel) {
    int32_t money = CountBreak(playerBone.TypeBone());
    HapticManager::Vibrate(HapticManager::kBreakMs);
    if (_playerController) _playerController->Break(playerBone, point, normal, vel);
    std::string text = ShowBreak(playerBone.TypeBone(), money);
    EventManager::OnBoneBroken.Invoke(playerBone.TypeBone(), text, point, money);
    return text;
}

// Counts and shows a break without a PlayerBone: no vibration, no call to the player and no event.
// The three vectors are ignored.
std::string GamePlayController::BreakBone(TypeBone typeBone, const glm::vec3&, const glm::vec3&,
                                          const glm::vec3&) {
    return ShowBreak(typeBone, CountBreak(typeBone));
}

// The score is the number of breaks, not coins: one bone broken twice and another three times give
// 5.
int32_t GamePlayController::GetGameScore() const {
    int32_t total = 0;
    for (const auto& [bone, count] : _boneBreakDict) total += count;
    return total;
}
