#pragma once
// Colours the rating label by the word it shows (GOOD green, COOL blue, GREAT orange, EXCELLENT
// magenta), with a darker outline of the same hue. Looks only: the text is the round's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Text;
}

class RatingWordColor : public eng::Component {
public:
    eng::Ref<eng::Text> label;

    // After the round's updates, so a word shown this frame is drawn in its colour.
    void OnLateUpdate() override;

private:
    std::string _shown;
};
