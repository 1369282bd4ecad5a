#pragma once
// The strip of the five levels of the current group: passed slots, the current one, the bonus
// marker, and the icons of this group and the next.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

class UILevelProgress : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Image> _fill;
    eng::Ref<eng::Image> _currentLevelImg;
    eng::Ref<eng::Image> _nextLevelImg;
    // One slot per level of a group; each has an image and children "CoinBonus", "Current", "Pass".
    std::vector<eng::Ref<eng::SceneObject>> _allProgressItems;
    std::vector<float> _fillConfigs;

    void OnStart() override;
};
