#pragma once
// Holds the state of the game and guards every transition; maps the saved level index and coin
// balance onto LEVEL and MONEY.
#include "game/flow/GameTypes.h"
#include "game/flow/Singleton.h"

#include <cstdint>

class GameMaster : public Singleton<GameMaster> {
public:
    GameMaster() { m_IsNeedDestroy = true; }

    ::TypeStateGame TypeStateGame() const { return _state; }

    // The index of the current normal level (the player sees LEVEL + 1). Setting saves.
    int32_t LEVEL() const;
    void SetLEVEL(int32_t level);
    // The index of the next versus level. Setting saves.
    int32_t PVPLevel() const;
    void SetPVPLevel(int32_t level);
    // The coin balance. Setting saves and announces the change.
    int64_t MONEY() const;
    void SetMONEY(int64_t money);
    // Pays a reward: every path that grants coins comes through here. Returns the new balance.
    int64_t AddMONEY(int64_t reward);
    // The one coin sum of the game: the balance after a reward, stopping at the most a save holds;
    // a reward of zero or less leaves the balance as it is, so a reward never lowers it.
    static int64_t RewardTotal(int64_t balance, int64_t reward);
    // Pays a won round's coins and clears them from the save's unpaid coins, in one save.
    void PayRoundCoins(int64_t coins);

    // Sets 60 fps and time scale 1 (ending a slow motion a reload cut short), then enters the lobby.
    void OnStart() override;

    void InitGame();
    void StartGame();
    // Also advances the versus index after a versus round: each win opens the next versus level.
    void GameWin();
    void GameOver();
    // After `delay` seconds (0: a later frame, never inside the caller).
    void ReloadGame(float delay);
    void ReloadToPVPMode(float delay);

private:
    void Reload();
    void ReloadPVP();

    ::TypeStateGame _state = ::TypeStateGame::None;
};
