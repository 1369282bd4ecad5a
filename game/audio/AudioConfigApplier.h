#pragma once
// Puts an authored playback configuration on the audio source of its own object.
#include "engine/core/Component.h"

class AudioConfigurationSO;

class AudioConfigApplier : public eng::Component {
public:
    const AudioConfigurationSO* config = nullptr;  // authored

    // Applies `config`, if set, before the first frame.
    void OnStart() override;
};
