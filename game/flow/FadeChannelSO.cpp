/*
 * Forwards fade requests to the subscribers, if there are any; only FadeIn replaces an all-zero
 * colour, FadeOut passes it on unchanged.
 */
#include "game/flow/FadeChannelSO.h"

void FadeChannelSO::Fade(bool fadeIn, float duration, glm::vec4 color) {
    if (!OnEventRaised.Empty()) OnEventRaised.Invoke(fadeIn, duration, color);
}

void FadeChannelSO::FadeIn(float duration, glm::vec4 color) {
    if (color == glm::vec4(0.0f)) color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    Fade(true, duration, color);
}

void FadeChannelSO::FadeOut(float duration, glm::vec4 color) { Fade(false, duration, color); }
