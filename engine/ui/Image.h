#pragma once
// A sprite drawn in its rectangle, whole or partly filled (progress bars, radial timers).
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

class Image : public Graphic {
public:
    // Sliced keeps the sprite's borders (rounded corners) at their size and stretches the middle.
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::string sprite;  // the name of a sprite of the sprite registry; empty draws a plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

}  // namespace eng
