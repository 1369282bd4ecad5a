/*
 * Builds each tween from a getter and a setter on one component, then makes that component the
 * tween's target. The closures hold a plain pointer to it, so the target is what ties the tween's
 * life to the component's. Layout values go through RectTransform's own accessors, which sync the
 * Transform at each step, while colours and alphas are written straight to their fields.
 */
#include "engine/ui/UiTweens.h"

#include "engine/routine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// The setter keeps the current z, so something else may move z while this runs; AnchorPos3D()
// writes all three coordinates.
TweenOf<glm::vec2> UiTweens::AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); },
                      [r](const glm::vec2& p) { r->SetAnchoredPosition(p); }, end, duration)
        .SetTarget(r);
}

TweenOf<glm::vec3> UiTweens::AnchorPos3D(RectTransform& rect, const glm::vec3& end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition3D(); },
                      [r](const glm::vec3& p) { r->SetAnchoredPosition3D(p); }, end, duration)
        .SetTarget(r);
}

TweenOf<glm::vec2> UiTweens::Size(RectTransform& rect, glm::vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->SizeDelta(); }, [r](const glm::vec2& s) { r->SetSizeDelta(s); }, end,
                      duration)
        .SetTarget(r);
}

TweenOf<glm::vec4> UiTweens::Color(Graphic& graphic, const glm::vec4& end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color; }, [g](const glm::vec4& c) { g->color = c; }, end, duration)
        .SetTarget(g);
}

// Leaves red, green and blue alone, but Color() writes the alpha too: run together on one graphic,
// the two overwrite each other's alpha.
TweenOf<float> UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color.w; }, [g](float a) { g->color.w = a; }, endAlpha, duration)
        .SetTarget(g);
}

TweenOf<float> UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* cg = &group;
    return Tweens::To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, endAlpha, duration)
        .SetTarget(cg);
}

TweenOf<float> UiTweens::FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tweens::To([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration)
        .SetTarget(i);
}

}  // namespace eng
