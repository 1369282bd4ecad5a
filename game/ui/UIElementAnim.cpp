/*
 * Gives derived elements the check to make before starting a tween, and kills the stored tween on
 * disable.
 */
#include "game/ui/UIElementAnim.h"

#include "engine/core/SceneObject.h"

void UIElementAnim::OnDisable() { _tweener.Kill(); }

bool UIElementAnim::CanAnimate() const { return Owner().ActiveSelf() && Owner().ActiveInHierarchy(); }
