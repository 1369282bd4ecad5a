#pragma once
// The lobby music: requested when a round is ready to be started, stopped when it starts. Levels
// have no music.
#include "engine/core/Component.h"
#include "game/audio/AudioCueKey.h"

class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioCueSO;

class MusicPlayer : public eng::Component {
public:
    // Authored.
    AudioCueEventChannelSO* _playMusicOn = nullptr;
    AudioCueSO* _audioCueHome = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;

    // Listens for the round being ready and being started.
    void OnEnable() override;
    void OnDisable() override;

    void PlayMusicHome();
    void PlayMusicInGame();

    // The answer to the last lobby request (the music channel answers Invalid). Nothing plays in game,
    // so the second key is never set.
    AudioCueKey _keyMXHome = AudioCueKey::Invalid;
    AudioCueKey _keyMXInGame = AudioCueKey::Invalid;
};
