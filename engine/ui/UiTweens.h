#pragma once
// Tweens of UI elements on the generic getter/setter tweens. Each one targets the component it
// moves: it dies with it, and Tweens::Kill(&component) stops it. Scale and rotation of an element
// are its Transform's, so Tweens::Scale and friends serve for those.
//
//   eng::UiTweens::AnchorPos3D(rect, {0, 200, 0}, 0.5f).SetEase(eng::Ease::OutBack);
//   eng::UiTweens::Fade(group, 0.0f, 0.25f).OnComplete([&] { panel.SetActive(false); });
#include "engine/routine/TweenOf.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static TweenOf<glm::vec2> AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
    static TweenOf<glm::vec3> AnchorPos3D(RectTransform& rect, const glm::vec3& end, float duration);
    // The size delta.
    static TweenOf<glm::vec2> Size(RectTransform& rect, glm::vec2 end, float duration);
    static TweenOf<glm::vec4> Color(Graphic& graphic, const glm::vec4& end, float duration);
    // Only the alpha of the graphic's colour.
    static TweenOf<float> Fade(Graphic& graphic, float endAlpha, float duration);
    static TweenOf<float> Fade(CanvasGroup& group, float endAlpha, float duration);
    static TweenOf<float> FillAmount(Image& image, float end, float duration);
};

}  // namespace eng
