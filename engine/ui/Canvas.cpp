/*
 * Turns the screen's size in pixels into the scale and transform of a UI tree. Area picks the
 * pixel rectangle to cover, ScaleFactor compares it with the reference resolution, and ApplyLayout
 * writes both into the root's transform. A nested canvas owns no layout: it asks the topmost
 * canvas above it for area and scale, so a whole tree shares one factor. Nothing is cached, so
 * each call follows the current screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
    // A zero or negative size would send the logarithms below to minus infinity or NaN, so such
    // input gets the neutral scale 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averaging in log space: doubling the width and halving the height cancel out.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // For a 2160x1920 screen, a 1080x1920 reference and match 0.5, the logs are 1 and 0, the blend
    // is 0.5 and the scale about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

ScreenRect Canvas::Area() const {
    // A nested canvas lies in its root's area.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* root = t->Owner().GetComponent<Canvas>(); root && root->IsRootCanvas())
            return root->Area();
    if (clearOfBottomStrip) return Screen::layoutArea();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) {
        for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
            if (const Canvas* root = t->Owner().GetComponent<Canvas>(); root && root->IsRootCanvas())
                return root->ScaleFactor();
    }
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    ScreenRect area = Area();
    float scale = 1.0f;
    // Expand on a 1080x2400 area with the default reference takes min(1, 1.25) = 1, so the canvas
    // is 1080x2400 units.
    if (scaleMode == ScaleMode::Expand) {
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && area.width > 0.0f && area.height > 0.0f)
            scale = std::min(area.width / referenceResolution.x, area.height / referenceResolution.y);
    } else {
        scale = ScaleFor(area.Size(), referenceResolution, matchWidthOrHeight);
    }
    // A strip taken off the bottom leaves the layout its full reference height, wider instead:
    // a screen designed top to bottom is never squeezed by the banner.
    if (area.y > 0.0f && referenceResolution.y > 0.0f)
        scale = std::min(scale, area.height / referenceResolution.y);
    return scale;
}

glm::vec2 Canvas::CanvasSize() const { return Area().Size() / ScaleFactor(); }

// Only scales: the origin stays the screen's corner, so the strip's height is not subtracted when
// the area starts above it.
glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPixels) const { return screenPixels / ScaleFactor(); }
glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasUnits) const { return canvasUnits * ScaleFactor(); }

int Canvas::EffectiveSortingOrder() const {
    if (IsRootCanvas() || overrideSorting) return sortingOrder;
    // The nearest canvas above that is a root or overrides sorting decides; plain nested canvases
    // in between are passed over.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* c = t->Owner().GetComponent<Canvas>();
            c && (c->IsRootCanvas() || c->overrideSorting))
            return c->sortingOrder;
    return sortingOrder;
}

RectTransform& Canvas::Rect() { return RectTransform::Of(Owner()); }

void Canvas::ApplyLayout() {
    if (!IsRootCanvas()) return;
    Transform& transform = GetTransform();
    float scale = ScaleFactor();
    ScreenRect area = Area();
    // An overlay ignores whatever its parents do: it is the screen (above the strip).
    transform.SetPosition(glm::vec3(area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f));
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The scale is wanted in world terms but set locally, so the parent's is divided out: a factor
    // of 2 under a parent scaled 0.5 becomes 4 locally. An axis with parent scale 0 keeps the
    // factor undivided.
    glm::vec3 parentScale = transform.Parent() ? transform.Parent()->LossyScale() : glm::vec3(1.0f);
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform.SetLocalScale(
        {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)});
}

void Canvas::OnCreate() { RectTransform::Of(Owner()); }
void Canvas::OnEnable() {
    // Laid out at once, so the tree has its place before the event system's next Process.
    ApplyLayout();
    Runtime::Require().GetEventSystem().Register(*this);
}
void Canvas::OnDisable() { Runtime::Require().GetEventSystem().Unregister(*this); }

}  // namespace eng
