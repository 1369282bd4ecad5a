#pragma once
// A settings toggle shown as one image with an "on" and an "off" sprite.
#include "engine/core/Ref.h"
#include "game/audio/ToogleSoundBase.h"

#include <array>
#include <string>

namespace eng {
class Image;
}

class ToogleSoundSprite : public ToogleSoundBase {
public:
    // Authored.
    eng::Ref<eng::Image> _img;
    std::array<std::string, 2> _spriteOnOff;  // sprite names: on, off

    void ClickMe() override;
    void UpdateUI();

protected:
    void ShowAtOnce() override { UpdateUI(); }
};
