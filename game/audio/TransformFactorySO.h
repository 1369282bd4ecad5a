#pragma once
// Makes pool members by building a copy of a template object; the member is the copy's transform.
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/audio/FactorySO.h"

class TransformFactorySO : public FactorySO<eng::Ref<eng::Transform>> {
public:
    // Authored: the template.
    eng::Prefab _prefab;

    // A new copy at the top of the active scene; none without a template.
    eng::Ref<eng::Transform> Create() override;
};
