/*
 * Calls the prefab to build an object; a failed build gives an empty reference.
 */
#include "game/audio/TransformFactorySO.h"

#include "engine/core/SceneObject.h"

eng::Ref<eng::Transform> TransformFactorySO::Create() {
    if (!_prefab) return {};
    eng::SceneObject* copy = _prefab(nullptr);
    return copy ? &copy->GetTransform() : nullptr;
}
