/*
 * Scales between two fixed sizes with a separate easing for each direction, storing the tween in
 * the base's _tweener so that disabling stops it. OnCreate must run before Show or Hide, which use
 * its transform.
 */
#include "game/ui/UIScale.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"

void UIScale::OnCreate() { m_curTrf = &GetTransform(); }

void UIScale::Show() {
    if (!CanAnimate()) return;
    _tweener = eng::Tweens::Scale(*m_curTrf, _showPos, _durationShow)
                   .SetEase(_easeShow)
                   .SetStartValue(_hidePos)
                   .SetEndValue(_showPos);
}

void UIScale::Hide() {
    if (!CanAnimate()) return;
    _tweener = eng::Tweens::Scale(*m_curTrf, _hidePos, _durationHide)
                   .SetEase(_easeHide)
                   .SetStartValue(_showPos)
                   .SetEndValue(_hidePos);
}
