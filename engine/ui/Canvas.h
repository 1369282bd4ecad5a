#pragma once
// The root of a UI tree: a screen-space overlay drawn over the 3D view, laid out in canvas units.
//
// A root canvas (one with no canvas above it) sizes and places its own RectTransform: it covers the
// screen, its world space is screen pixels (origin bottom-left), and one canvas unit is ScaleFactor()
// pixels. With Expand (the default) the factor is the smaller of the width and height ratios to the
// reference resolution, so the layout is never narrower nor shorter than 1080x1920 units: a taller
// phone gets a taller layout at full width, a wider window a wider one at full height. With
// ScaleWithScreenSize the factor blends the two ratios geometrically:
// (w / refW)^(1 - match) * (h / refH)^match.
//
// A root canvas lays out above the strip a platform keeps at the bottom of the screen (an ad banner,
// Screen::bottomStrip), as if the screen ended there, unless it is the canvas that draws that strip
// (clearOfBottomStrip off): nothing laid out on it can end up under the banner. With a strip, the
// scale never leaves fewer canvas units than the reference height: the layout gets wider, not
// shorter.
//
// Higher sortingOrder draws on top and is hit first. A canvas under another canvas is part of its
// parent's tree unless it sets overrideSorting, which gives its subtree its own sortingOrder.
#include "engine/core/Component.h"
#include "engine/core/Application.h"

#include <glm/vec2.hpp>

namespace eng {

class RectTransform;

class Canvas final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    ScaleMode scaleMode = ScaleMode::Expand;
    glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 0.5f;   // ScaleWithScreenSize: 0 follows the width, 1 the height
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    bool clearOfBottomStrip = true;  // root canvases only

    // The blend of the width and height ratios described above.
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

    bool IsRootCanvas() const;
    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // The screen (above the bottom strip) in canvas units.
    glm::vec2 CanvasSize() const;
    // Canvas units measured from the screen's bottom-left corner, and back.
    glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasUnits) const;
    // The sorting order that applies to this canvas's tree.
    int EffectiveSortingOrder() const;

    RectTransform& Rect();
    // Places a root canvas's transform over the screen; nested canvases are left alone.
    void ApplyLayout();

    // Gives the object its RectTransform.
    void OnCreate() override;
    // Lays itself out and registers with the runtime's UI event system while enabled; the event
    // system lays it out again at every frame, following screen size changes.
    void OnEnable() override;
    void OnDisable() override;

private:
    // The part of the screen this canvas covers, in pixels.
    ScreenRect Area() const;
};

}  // namespace eng
