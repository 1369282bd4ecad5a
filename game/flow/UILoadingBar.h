#pragma once
// The loading bar: fills over the 6 s the first load shows the loading screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

class UILoadingBar : public eng::Component {
public:
    // Authored: a filled image.
    eng::Ref<eng::Image> _fill;

    void OnStart() override;
};
