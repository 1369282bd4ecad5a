#pragma once
// The full-screen black cover over everything, faded on request of the fade channel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

namespace eng {
class Image;
}
class FadeChannelSO;

class FadeManager : public eng::Component {
public:
    // Authored.
    FadeChannelSO* _fadeChannelSO = nullptr;
    eng::Ref<eng::Image> _imageComponent;

    // Subscribes to the fade channel.
    void OnEnable() override;
    // Unsubscribes from it.
    void OnDisable() override;

    // Fading in covers the picture, fading out uncovers it; always in black, whatever colour is asked.
    void InitiateFade(bool fadeIn, float duration, glm::vec4 desiredColor);
};
