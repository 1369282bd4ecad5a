/*
 * Turns the object about z by speed times frame time, so the pace does not depend on the frame
 * rate: at 200, a 0.02 s frame turns it 4 degrees.
 */
#include "game/flow/SpinningUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void SpinningUI::OnStart() { rectComponent = &eng::RectTransform::Of(Owner()); }

void SpinningUI::OnUpdate() {
    if (!rectComponent) return;
    GetTransform().Rotate({0.0f, 0.0f, rotateSpeed * eng::Time::deltaTime()});
}
