/*
 * Moves the round through lobby, playing and won or lost, and keeps level and coin writes within
 * what a save can hold. A transition sets the state first and then tells GamePlayManager; a round
 * can end only while playing, so a second ending is ignored. The getters read DataManager's save
 * on each call and nothing is cached here; without a DataManager they answer 0 and the setters do
 * nothing.
 */
#include "game/flow/GameMaster.h"

#include "engine/core/SaturatingMath.h"
#include "engine/core/Time.h"
#include "game/flow/EventManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/SaveLimits.h"

#include <algorithm>

int32_t GameMaster::LEVEL() const {
    DataManager* data = DataManager::I();
    return data ? data->SaveData().Level : 0;
}

void GameMaster::SetLEVEL(int32_t level) {
    DataManager* data = DataManager::I();
    if (!data) return;
    // A level past the last one a save can hold stays the last: the next level's number must fit.
    data->SaveData().Level = SaveLimits::ClampLevel(level);
    data->Save();
}

int32_t GameMaster::PVPLevel() const {
    DataManager* data = DataManager::I();
    return data ? data->SaveData().PVPLevel : 0;
}

void GameMaster::SetPVPLevel(int32_t level) {
    DataManager* data = DataManager::I();
    if (!data) return;
    data->SaveData().PVPLevel = SaveLimits::ClampLevel(level);
    data->Save();
}

int64_t GameMaster::MONEY() const {
    DataManager* data = DataManager::I();
    return data ? data->SaveData().Gem : 0;
}

void GameMaster::SetMONEY(int64_t money) {
    DataManager* data = DataManager::I();
    if (!data) return;
    data->SaveData().Gem = SaveLimits::ClampGem(money);
    data->Save();
    // Announced after the write, so a listener that reads MONEY gets the new balance.
    EventManager::ChangeCoin();
}

// The sum saturates before it is clamped, so a huge reward can't wrap round to a negative balance.
// A balance of 100 with a reward of 50 gives 150; with -5 it stays 100.
int64_t GameMaster::RewardTotal(int64_t balance, int64_t reward) {
    if (reward <= 0) return balance;
    return SaveLimits::ClampGem(eng::AddSaturated(balance, reward));
}

int64_t GameMaster::AddMONEY(int64_t reward) {
    const int64_t total = RewardTotal(MONEY(), reward);
    // At the limit, or with nothing to add, both the save and the announcement are skipped.
    if (total != MONEY()) SetMONEY(total);
    return total;
}

void GameMaster::OnStart() {
    eng::Time::setTargetFrameRate(60);
    eng::Time::setTimeScale(1.0f);
    InitGame();
}

void GameMaster::InitGame() {
    _state = ::TypeStateGame::Lobby;
    if (GamePlayManager* manager = GamePlayManager::I()) manager->Init();
}

void GameMaster::StartGame() {
    GamePlayController* controller = GamePlayController::I();
    if (!controller || !controller->IsGameReady()) return;
    _state = ::TypeStateGame::Playing;
    if (GamePlayManager* manager = GamePlayManager::I()) manager->Active();
}

void GameMaster::PayRoundCoins(int64_t coins) {
    // Cleared in memory first; the save inside SetMONEY then stores the cleared coins together
    // with the new balance. In the other order the save would hold the paid balance and the unpaid
    // coins at once.
    if (DataManager* data = DataManager::I()) data->SaveData().RoundCoins = 0;
    SetMONEY(RewardTotal(MONEY(), coins));
}

void GameMaster::GameWin() {
    if (_state != ::TypeStateGame::Playing) return;
    _state = ::TypeStateGame::GameWin;
    // The result screen opens while LEVEL still names the level just played.
    if (GamePlayManager* manager = GamePlayManager::I()) manager->GameWin();
    // The round's coins are kept with the level's advance, in the same save, until they are taken.
    GamePlayController* controller = GamePlayController::I();
    // SetLEVEL below does the saving, so this must come before it; a negative total is stored as
    // 0.
    if (DataManager* data = DataManager::I())
        data->SaveData().RoundCoins = controller ? std::max(0, controller->MoneyCollect()) : 0;
    // Widened to 64 bits so that adding 1 can't overflow before the clamp; index 4 becomes 5.
    SetLEVEL(SaveLimits::ClampLevel(static_cast<int64_t>(LEVEL()) + 1));
    // Without this every versus level past the first would stay out of reach.
    if (controller && controller->IsLevelPVP())
        SetPVPLevel(SaveLimits::ClampLevel(static_cast<int64_t>(PVPLevel()) + 1));
}

void GameMaster::GameOver() {
    if (_state != ::TypeStateGame::Playing) return;
    _state = ::TypeStateGame::GameOver;
    if (GamePlayManager* manager = GamePlayManager::I()) manager->GameOver();
}

void GameMaster::ReloadGame(float delay) {
    Invoke([this] { Reload(); }, delay);
}

void GameMaster::ReloadToPVPMode(float delay) {
    Invoke([this] { ReloadPVP(); }, delay);
}

void GameMaster::Reload() {
    if (GamePlayManager* manager = GamePlayManager::I()) manager->ReloadGame();
}

void GameMaster::ReloadPVP() {
    if (GamePlayManager* manager = GamePlayManager::I()) manager->ReloadToPVPMode();
}
