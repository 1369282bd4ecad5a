#pragma once
// Orchestrates a round for GameMaster: switches the screens, announces the round's start and end,
// and asks the scene loader for reloads.
#include "game/audio/AudioCueKey.h"
#include "game/flow/Singleton.h"

class VoidEventChannelSO;

class GamePlayManager : public Singleton<GamePlayManager> {
public:
    GamePlayManager() { m_IsNeedDestroy = true; }

    // Authored: the same channel assets the scene loader listens on.
    VoidEventChannelSO* _onGameReload = nullptr;
    VoidEventChannelSO* _onGameReloadToPVP = nullptr;
    VoidEventChannelSO* _onGameEnd = nullptr;

    // Prepares the round and shows its home screen (and the rate-us prompt every fourth level).
    void Init();
    void Active();
    void GameWin();
    void GameOver();
    void ReloadGame();
    void ReloadToPVPMode();

    // The gameplay scene is going: every running tween of the game goes with it, uncompleted.
    void OnDisable() override;

private:
    AudioCueKey _audioKeyWin = AudioCueKey::Invalid;  // the jingle, stopped at the reload
    void RaiseGameEnd();
};
