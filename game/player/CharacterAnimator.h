#pragma once
// Forwards an animation trigger by name, for authored control events.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Animator;
}

class CharacterAnimator : public eng::Component {
public:
    eng::Ref<eng::Animator> _animator;  // authored

    void SetTrigger(const std::string& trigger);
};
