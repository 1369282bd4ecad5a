#pragma once
// Clips what its object's children draw to its own rectangle (scrolling lists inside a panel).
// Only drawing is clipped: hit testing is not.
#include "engine/core/Component.h"

namespace eng {

class RectMask2D : public Component {
public:
    // Gives the object its RectTransform: a mask needs a rectangle.
    void OnCreate() override;
};

}  // namespace eng
