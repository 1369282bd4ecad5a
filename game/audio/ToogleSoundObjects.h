#pragma once
// A settings toggle shown as two objects: the first is active when on, the second when off.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/audio/ToogleSoundBase.h"

#include <array>

class ToogleSoundObjects : public ToogleSoundBase {
public:
    std::array<eng::Ref<eng::SceneObject>, 2> _objectOnOff;  // authored

    void ClickMe() override;
    void UpdateUI();

protected:
    void ShowAtOnce() override { UpdateUI(); }
};
