/*
 * Limits the fill fraction to 0..1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp, so it is caught first.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace eng
