/*
 * Passes progress, text and colour on to whichever of the authored parts are set.
 */
#include "game/ui/UIProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

void UIProgressBar::UpdateProgress(float val) {
    if (eng::Image* fill = _fill.Get()) fill->SetFillAmount(val);
    if (eng::RectTransform* arrow = _arrow.Get()) {
        glm::vec3 p = arrow->AnchoredPosition3D();
        // Maps progress linearly onto the range: with ends -200 and 200, 0.25 gives -100. The
        // clamp keeps values outside 0 to 1 at an end, and x and z stay as they were.
        p.y = _arrowRange.x + (_arrowRange.y - _arrowRange.x) * std::clamp(val, 0.0f, 1.0f);
        arrow->SetAnchoredPosition3D(p);
    }
}

void UIProgressBar::UpdateTextKm(const std::string& val) {
    if (eng::Text* label = _tmp.Get()) label->text = val;
}

void UIProgressBar::UpdateColorFill(const glm::vec4& color) {
    if (eng::Image* fill = _fill.Get()) fill->color = color;
}
