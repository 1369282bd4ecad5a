/*
 * Two event handlers share audioCueKey: the round's start stores the key answered by the play
 * request, and the ready event hands it to the stop request. A ready event before any round passes
 * Invalid.
 */
#include "game/audio/PlaySFXAtPlayGame.h"

#include "engine/core/Transform.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/flow/EventManager.h"

void PlaySFXAtPlayGame::OnEnable() {
    EventManager::OnPlayGame.Add(this, [this] { OnPlayGame(); });
    EventManager::OnGameReady.Add(this, [this] { OnGameEnd(); });
}

void PlaySFXAtPlayGame::OnDisable() {
    EventManager::OnPlayGame.Remove(this);
    EventManager::OnGameReady.Remove(this);
}

void PlaySFXAtPlayGame::OnPlayGame() {
    if (_playMusicOn)
        audioCueKey = _playMusicOn->RaisePlayEvent(_audioCue, _audioConfig, GetTransform().Position());
}

void PlaySFXAtPlayGame::OnGameEnd() {
    if (_playMusicOn) _playMusicOn->RaiseStopEvent(audioCueKey);
}
