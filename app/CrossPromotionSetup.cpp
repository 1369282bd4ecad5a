/*
 * Waits frame by frame until the service bridge exists, sets the button up and shows it, then
 * destroys its own object so this happens once.
 */
#include "app/CrossPromotionSetup.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "game/services/VarloBridge.h"

void CrossPromotionSetup::OnUpdate() {
    VarloBridge* bridge = VarloBridge::instance.Get();
    if (!bridge) return;
    const float side = 0.2f * static_cast<float>(eng::Screen::width());
    bridge->SetupCrossPromotion(link, picture, {side, side}, CrossPromotionPosition::BottomLeft);
    bridge->ShowPromotion();
    eng::SceneObject::Destroy(&Owner());
}
