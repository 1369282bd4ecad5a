/*
 * Activates the pop-up, grows its centre from scale 0.5 to 1.5 and deactivates it two seconds
 * later.
 */
#include "game/progression/UIReceiveSkin.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Image.h"

void UIReceiveSkin::Show(const std::string& sprite) {
    Owner().SetActive(true);
    if (_imgSkin) _imgSkin->sprite = sprite;
    if (eng::Transform* center = _center.Get()) {
        // A tween left from an earlier Show would go on driving the same scale.
        eng::Tweens::Kill(center);
        center->SetLocalScale(glm::vec3(0.5f));
        eng::Tweens::Scale(*center, 1.5f, 1.0f);
    }
    eng::Ref<eng::SceneObject> self(&Owner());
    StopAllRoutines();
    Invoke(
        [self] {
            if (self) self->SetActive(false);
        },
        2.0f);
}
