/*
 * Flips the setting on a click and picks the matching sprite: index 0 when on, 1 when off.
 */
#include "game/audio/ToogleSoundSprite.h"

#include "engine/ui/Image.h"

void ToogleSoundSprite::ClickMe() {
    _isOn = !_isOn;
    UpdateUI();
    StoreSetting();
    SaveToDisk();
    Announce();
    RequestClick();
}

void ToogleSoundSprite::UpdateUI() {
    if (eng::Image* image = _img.Get()) image->sprite = _spriteOnOff[_isOn ? 0 : 1];
}
