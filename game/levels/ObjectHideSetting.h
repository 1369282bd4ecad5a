#pragma once
// Holds the authoring action that makes a whole prop hideable.
#include "engine/core/Component.h"

class ObjectHideSetting : public eng::Component {
public:
    // Tags every object under this one that carries a renderer "HideObject" and gives it a
    // HideObject marker if it has none.
    void AddBehaviour();
};
