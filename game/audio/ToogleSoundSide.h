#pragma once
// A settings toggle shown as a knob that slides: at its first place when on, `_deltaScroll` to the
// left when off. It makes no click sound of its own.
#include "engine/core/Ref.h"
#include "game/audio/ToogleSoundBase.h"

#include <glm/vec3.hpp>

namespace eng {
class RectTransform;
}

class ToogleSoundSide : public ToogleSoundBase {
public:
    // Authored.
    eng::Ref<eng::RectTransform> _scrollRect;
    float _deltaScroll = 1.0f;
    float _timeScroll = 0.5f;

    void ClickMe() override;
    // Slides the knob to its place for the setting over `time` seconds (0: at once).
    void UpdateUI(float time);

protected:
    void BeforeFirstFrame() override;
    void ShowAtOnce() override { UpdateUI(0.0f); }

private:
    glm::vec3 _initPos{0.0f};
};
