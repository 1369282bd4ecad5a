#pragma once
// Draws a frame's draw list with OpenGL 3.3 core or OpenGL ES 3.0 (the same shaders in the common
// subset). Each frame: every camera with a target texture into its render texture (the X-ray
// window's camera in the X-ray look); then the key light's shadow map; then the main view: a sky
// gradient, the opaque items lit by one warm key light with a filtered shadow map, hemisphere
// ambient, a rim, distance fog into the sky, world- or object-space surface patterns and the wall
// cut-out; then the see-through items from the farthest to the nearest, then the particles.
// It needs a current GL context, made by the platform layer, for its whole life.
#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"

#include <glm/mat4x4.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class UiRenderer;

class GlRenderer final : public FrameRenderer {
public:
    // Compiles the shaders for the current context; null with a one-line reason when one fails.
    static std::unique_ptr<GlRenderer> Create(bool gles, std::string& error);
    ~GlRenderer() override;

    // The look of the frame being drawn, taken from RenderSettings::ForFrame() as each frame starts.
    RenderSettings settings;
    // When off, Render draws nothing: a run with no display draws only the frames it keeps.
    bool drawing = true;

    // The drawable's size in pixels and the part of it the game fills (origin bottom-left).
    void SetTarget(int drawableWidth, int drawableHeight, const Rect& gameArea);
    void Render(const World& world) override;

    // The game area of the frame just drawn, read before the swap: rows from the top, RGBA with
    // alpha forced to 1.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // The render texture of that name as drawn this frame, rows from the top, RGBA; false when it
    // was not drawn this frame.
    bool ReadTexture(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height) const;

    // The list the last frame was built from.
    const DrawList& LastList() const { return _list; }
    // Draw calls and triangles of the last frame, every pass counted (shadows, render textures).
    int LastDrawCalls() const { return _drawCalls; }
    int64_t LastTriangles() const { return _triangles; }

    // The UI drawn over each frame: its sprites and fonts are filled in by the app.
    UiRenderer& Ui() { return *_ui; }

    // The GL texture of a render texture drawn this frame ("xray"), or 0 when there is none.
    unsigned NamedTexture(const std::string& name) const;

private:
    struct Gpu;
    struct Pass;
    explicit GlRenderer(std::unique_ptr<Gpu> gpu);
    // Draws a tiny frame with every program in every state the frames use, so the driver prepares
    // them all now rather than in the middle of a round (the first break's X-ray, the first
    // particles).
    void WarmUp();
    // The key light's view of a box around where the camera looks.
    glm::mat4 LightViewProjection() const;
    void DrawShadows(const glm::mat4& lightViewProjection);
    void DrawTextureViews();
    // One view into the bound framebuffer and viewport: background, items, particles.
    void RenderView(int viewIndex, const Pass& pass);
    // Items _order[from, to) of a view; see-through ones blended.
    void SubmitItems(size_t from, size_t to, bool xRay, bool blended);
    void SubmitItem(const DrawItem& item, bool xRay);

    std::unique_ptr<Gpu> _gpu;
    std::unique_ptr<UiRenderer> _ui;
    DrawList _list;
    std::vector<size_t> _order;  // items of a view in submission order: opaque first, then back to front
    std::vector<float> _depth;   // per item of the list: its distance from the view's camera
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    Rect _gameArea{0, 0, 1, 1};
    int _drawCalls = 0;
    int64_t _triangles = 0;
    uint64_t _frame = 0;
};

}  // namespace eng
