#pragma once
// The pop-up that shows a newly won skin: its picture grows for a second, then it goes away.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Image;
class Transform;
}  // namespace eng

class UIReceiveSkin : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Image> _imgSkin;
    eng::Ref<eng::Transform> _center;

    void Show(const std::string& sprite);
};
