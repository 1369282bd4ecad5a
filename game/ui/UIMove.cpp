/*
 * Show and Hide run the same slide in opposite directions and keep the tween in the base's
 * _tweener, so disabling the element stops it. OnCreate must come first, as both use the rectangle
 * it looks up.
 */
#include "game/ui/UIMove.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void UIMove::OnCreate() { m_curTrf = &eng::RectTransform::Of(Owner()); }

void UIMove::Show() {
    if (!CanAnimate()) return;
    _tweener = eng::UiTweens::AnchorPos3D(*m_curTrf, _showPos, _durationShow)
                   .SetEase(_ease)
                   .SetStartValue(_hidePos)
                   .SetEndValue(_showPos);
}

void UIMove::Hide() {
    if (!CanAnimate()) return;
    _tweener = eng::UiTweens::AnchorPos3D(*m_curTrf, _hidePos, _durationHide)
                   .SetEase(_ease)
                   .SetStartValue(_showPos)
                   .SetEndValue(_hidePos);
}
