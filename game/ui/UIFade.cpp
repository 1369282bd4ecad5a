#include "game/ui/UIFade.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

void UIFade::OnCreate() { m_curImg = Owner().GetComponent<eng::Image>(); }

void UIFade::Show() {
    if (!CanAnimate()) return;
    // The image may have been added after this component.
    m_curImg = Owner().GetComponent<eng::Image>();
    if (!m_curImg) return;
    // One fade at a time: an interrupted one would otherwise keep writing its own colour.
    _tweener.Kill();
    _tweener = eng::UiTweens::Color(*m_curImg, _showValue, _durationShow)
                   .SetEase(_ease)
                   .SetStartValue(_hideValue)
                   .SetEndValue(_showValue);
}
