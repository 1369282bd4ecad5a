#include "game/audio/MusicPlayer.h"

#include "game/audio/AudioCueEventChannelSO.h"
#include "game/flow/EventManager.h"

void MusicPlayer::OnEnable() {
    EventManager::OnGameReady.Add(this, [this] { PlayMusicHome(); });
    EventManager::OnPlayGame.Add(this, [this] { PlayMusicInGame(); });
}

void MusicPlayer::OnDisable() {
    EventManager::OnGameReady.Remove(this);
    EventManager::OnPlayGame.Remove(this);
}

void MusicPlayer::PlayMusicHome() {
    if (_playMusicOn) _keyMXHome = _playMusicOn->RaisePlayEvent(_audioCueHome, _audioConfig, glm::vec3(0.0f));
}

void MusicPlayer::PlayMusicInGame() {
    // The music channel's stop ends whatever plays, whatever the key (the home key is always Invalid).
    if (_playMusicOn) _playMusicOn->RaiseStopEvent(_keyMXHome);
}
