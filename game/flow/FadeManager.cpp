/*
 * Restarts the cover's fade on each channel request: the running tween is killed, the alpha jumps
 * to its start value and a new tween carries it to the end.
 */
#include "game/flow/FadeManager.h"

#include "engine/routine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/FadeChannelSO.h"

void FadeManager::OnEnable() {
    if (_fadeChannelSO)
        _fadeChannelSO->OnEventRaised.Add(
            this, [this](bool in, float duration, glm::vec4 color) { InitiateFade(in, duration, color); });
}

void FadeManager::OnDisable() {
    if (_fadeChannelSO) _fadeChannelSO->OnEventRaised.Remove(this);
}

void FadeManager::InitiateFade(bool fadeIn, float duration, glm::vec4) {
    eng::Image* image = _imageComponent.Get();
    if (!image) return;
    eng::Tweens::Kill(image);
    // A fade in thus begins at alpha 0 even if the last fade was cut off at 0.6.
    image->color = glm::vec4(0.0f, 0.0f, 0.0f, fadeIn ? 0.0f : 1.0f);
    eng::UiTweens::Color(*image, glm::vec4(0.0f, 0.0f, 0.0f, fadeIn ? 1.0f : 0.0f), duration);
}
