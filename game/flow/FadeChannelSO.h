#pragma once
// Carries fade requests to the full-screen fade: fade in covers the picture, fade out uncovers it.
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"

#include <glm/vec4.hpp>

class FadeChannelSO : public eng::DataAsset {
public:
    eng::Event<bool, float, glm::vec4> OnEventRaised;

    void Fade(bool fadeIn, float duration, glm::vec4 color);
    // A colour of all zeros (no colour given) becomes opaque black.
    void FadeIn(float duration, glm::vec4 color = glm::vec4(0.0f));
    void FadeOut(float duration, glm::vec4 color = glm::vec4(0.0f));
};
