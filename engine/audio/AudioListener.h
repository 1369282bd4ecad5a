#pragma once
// Where the game is heard from: put one on the main camera. The last one enabled is the ears.
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    // Registers with the runtime's sound.
    void OnEnable() override;
    // Stops being the ears if it still is.
    void OnDisable() override;
};

}  // namespace eng
