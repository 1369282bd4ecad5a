#pragma once
// A sound that plays at this object from the moment a round starts until the next round is ready.
#include "engine/core/Component.h"
#include "game/audio/AudioCueKey.h"

class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioCueSO;

class PlaySFXAtPlayGame : public eng::Component {
public:
    // Authored.
    AudioCueEventChannelSO* _playMusicOn = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;
    AudioCueSO* _audioCue = nullptr;
    AudioCueKey audioCueKey = AudioCueKey::Invalid;  // the last request's answer

    // Listens for the round starting and the next one being ready.
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayGame();
    void OnGameEnd();
};
