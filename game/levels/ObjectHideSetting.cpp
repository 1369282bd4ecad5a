/*
 * Walks the renderers found from the owner down and marks the object each one sits on.
 */
#include "game/levels/ObjectHideSetting.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/levels/HideObject.h"
#include "game/levels/Tag.h"

void ObjectHideSetting::AddBehaviour() {
    for (eng::Renderer* renderer : Owner().GetComponentsInChildren<eng::Renderer>(true)) {
        eng::SceneObject& object = renderer->Owner();
        object.SetTag(Tag::HideObject);
        // Running this again, or two renderers on one object, adds no second marker.
        if (!object.GetComponent<::HideObject>()) object.AddComponent<::HideObject>();
    }
}
