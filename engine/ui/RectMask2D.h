#pragma once
// Clips what its object's children draw to its own rectangle (scrolling lists inside a panel).
// Hits are clipped too: a row scrolled out of sight takes no taps.
#include "engine/core/Component.h"

namespace eng {

class RectMask2D : public Component {
public:
    // Gives the object its RectTransform: a mask needs a rectangle.
    void OnCreate() override;
};

}  // namespace eng
