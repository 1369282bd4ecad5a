#pragma once
// Alpha and input switches for a whole subtree: panels fade and block input as a group.
// Groups nest: alphas multiply and the switches must hold on every enabled group up to the first
// one that ignores its parents. Disabled groups count for nothing.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;    // buttons below accept clicks
    bool blocksRaycasts = true;  // graphics below can be hit at all
    bool ignoreParentGroups = false;

    // Combined over the object and its parents.
    static float GroupAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool BlocksRaycasts(const SceneObject& object);
};

}  // namespace eng
