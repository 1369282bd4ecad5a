/*
 * Turns the on/off state into an x position and moves the knob there, directly or by a tween.
 * Targets are worked out from the position recorded before the first display, so repeated clicks
 * add no drift.
 */
#include "game/audio/ToogleSoundSide.h"

#include "engine/routine/Tweens.h"
#include "engine/ui/RectTransform.h"

void ToogleSoundSide::BeforeFirstFrame() {
    if (eng::RectTransform* rect = _scrollRect.Get()) _initPos = rect->AnchoredPosition3D();
}

void ToogleSoundSide::ClickMe() {
    _isOn = !_isOn;
    UpdateUI(_timeScroll);
    StoreSetting();
    Announce();
    SaveToDisk();
}

void ToogleSoundSide::UpdateUI(float time) {
    eng::RectTransform* rect = _scrollRect.Get();
    if (!rect) return;
    // With _initPos.x at 40 and _deltaScroll at 30, the knob rests at 40 when on and 10 when off.
    float x = _isOn ? _initPos.x : _initPos.x - _deltaScroll;
    // A click during a slide would otherwise leave two tweens writing x.
    eng::Tweens::Kill(rect);
    if (time <= 0.0f) {
        glm::vec3 position = rect->AnchoredPosition3D();
        position.x = x;
        rect->SetAnchoredPosition3D(position);
        return;
    }
    eng::Ref<eng::RectTransform> target(rect);
    eng::Tweens::To([target] { return target ? target->AnchoredPosition3D().x : 0.0f; },
                    [target](float value) {
                        if (!target) return;
                        glm::vec3 position = target->AnchoredPosition3D();
                        position.x = value;
                        target->SetAnchoredPosition3D(position);
                    },
                    x, time)
        .SetTarget(rect);
}
