#pragma once
// Draws a frame's draw list with OpenGL 3.3 core or OpenGL ES 3.0 (the same shaders in the common
// subset): a sky gradient, one warm key light with a filtered shadow map, hemisphere ambient and
// distance fog into the sky.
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

class GlRenderer final : public FrameRenderer {
public:
    // Compiles the shaders for the current context; null with a one-line reason when one fails.
    static std::unique_ptr<GlRenderer> Create(bool gles, std::string& error);
    ~GlRenderer() override;

    // The look of the frame being drawn, taken from RenderSettings::ForFrame() as each frame starts.
    RenderSettings settings;

    // The drawable's size in pixels and the part of it the game fills (origin bottom-left).
    void SetTarget(int drawableWidth, int drawableHeight, const Rect& gameArea);
    void Render(const World& world) override;

    // The game area of the frame just drawn, read before the swap: rows from the top, RGBA with
    // alpha forced to 1.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // The list the last frame was built from.
    const DrawList& LastList() const { return _list; }
    int LastDrawCalls() const { return _drawCalls; }

    // The GL texture of a render texture drawn this frame ("xray"), or 0 when there is none.
    unsigned NamedTexture(const std::string& name) const;

private:
    struct Gpu;
    explicit GlRenderer(std::unique_ptr<Gpu> gpu);
    void Submit();
    // The key light's view of a box around where the camera looks.
    glm::mat4 LightViewProjection() const;
    void DrawShadows(const glm::mat4& lightViewProjection);

    std::unique_ptr<Gpu> _gpu;
    DrawList _list;
    std::vector<size_t> _order;  // items in submission order: opaque first, then back to front
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    Rect _gameArea{0, 0, 1, 1};
    int _drawCalls = 0;
    uint64_t _frame = 0;
};

}  // namespace eng
