#pragma once
// Plays the AudioCue on its own object when something with the authored tag enters its trigger.
#include "engine/core/Component.h"

#include <string>

class AudioCueTriggerZone : public eng::Component {
public:
    std::string _tagToDetect;  // authored

    void OnTriggerEnter(eng::Collider& other) override;
};
