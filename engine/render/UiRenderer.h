#pragma once
// Draws the UI over the 3D frame with OpenGL 3.3 core or OpenGL ES 3.0: the canvases, the world
// sprites and the immediate-mode GUI, built into one UiBatch per frame (UiListBuilder) and drawn in
// a handful of draw calls. One shader serves every quad: sprites from the sprite atlas, text from the
// font's distance field with its outline and shadow, and render textures. Straight after it is made
// the sprite atlas holds only the white block and the font is empty (texts draw nothing): the app
// paints its sprites and loads its fonts into Sprites() and Font().
// It needs a current GL context for its whole life.
#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdfFont.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/render/UiListBuilder.h"

#include <memory>
#include <string>

namespace eng {

class World;

class UiRenderer {
public:
    // Compiles the UI shader; null with a one-line reason when it fails.
    static std::unique_ptr<UiRenderer> Create(bool gles, std::string& error);
    ~UiRenderer();

    SpriteAtlas& Sprites() { return _sprites; }
    SdfFont& Font() { return _font; }

    // Draws the frame's UI into the game area of the bound frame buffer, over what is there; world
    // sprites test against its depth.
    void Render(const World& world, const DrawView& view, const Rect& gameArea,
                const UiListBuilder::TextureLookup& textures);

    const UiBatch& LastBatch() const { return _batch; }
    int LastDrawCalls() const { return _drawCalls; }

private:
    struct Gpu;
    explicit UiRenderer(std::unique_ptr<Gpu> gpu);
    void Upload();

    std::unique_ptr<Gpu> _gpu;
    SpriteAtlas _sprites;
    SdfFont _font;
    UiListBuilder _builder;
    UiBatch _batch;
    int _drawCalls = 0;
};

}  // namespace eng
