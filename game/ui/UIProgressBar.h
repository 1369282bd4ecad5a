#pragma once
// The in-game distance bar: a fill, an arrow sliding along it and the metres left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

class UIProgressBar : public eng::Component {
public:
    // Authored.
    glm::vec2 _arrowRange{0.0f};  // the arrow's anchored y at progress 0 (x) and at progress 1 (y)
    eng::Ref<eng::RectTransform> _arrow;
    eng::Ref<eng::Image> _fill;
    eng::Ref<eng::Text> _tmp;

    // `val` is the fall progress: 0 at the spawn height, 1 at the ground. The arrow stays on the bar.
    void UpdateProgress(float val);
    void UpdateTextKm(const std::string& val);
    void UpdateColorFill(const glm::vec4& color);
};
