#pragma once
// Turns what the UI shows this frame into a UiBatch: the world sprites and world texts first (drawn
// with the scene's depth), then every enabled canvas from the lowest sorting order up, each tree in
// hierarchy order (parents under their children, earlier siblings under later ones), then the
// immediate-mode GUI's pass on top. Nothing here touches a GPU.
//
// Images draw their sprite (or a plain colour) whole, nine-sliced or partly filled; texts are laid
// out as distance-field glyphs with an outline and a drop shadow; raw images show a render texture
// by name or a picture; RectMask2D clips its children; a pressed button draws at 95 % of its size. Colours are
// Graphic::DisplayedColor, so canvas groups fade their subtrees.
#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiBatch.h"

#include <functional>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

namespace eng {

class Canvas;
class Image;
class RawImage;
class SceneObject;
class SdfFont;
class SpriteAtlas;
class SpriteRenderer;
class Text;
class TextMesh;
class World;
struct Sprite;

class UiListBuilder {
public:
    // The GPU name of a raw image's render texture or picture, or 0 when there is none.
    using TextureLookup = std::function<unsigned(const RawImage&)>;

    void Build(const World& world, const DrawView& view, const SpriteAtlas& sprites, const SdfFont& font,
               const TextureLookup& textures, UiBatch& out);

private:
    struct Layer {
        Canvas* canvas;
        int order;
    };
    struct Clip {
        bool on = false;
        Rect rect;
    };

    void WorldSprites(const World& world, const DrawView& view);
    void WorldTexts(const World& world, const DrawView& view);
    void Walk(SceneObject& object, const Canvas* layer, const Rect& parentRect,
              const glm::mat4& parentToWorld, Clip clip);
    void DrawImage(const Image& image, const Rect& rect, const glm::mat4& toWorld);
    void DrawRaw(const RawImage& raw, const Rect& rect, const glm::mat4& toWorld);
    void DrawText(const Text& text, const Rect& rect, const glm::mat4& toWorld);
    void DrawLabel(const std::string& text, const TextParams& params, const Rect& rect,
                   const glm::mat4& toWorld, const glm::vec4& color, const glm::vec4& outline,
                   float outlineWidth, bool shadow, bool inWorld = false);
    void Gui();

    void Quad(const glm::mat4& m, const Rect& r, glm::vec2 uv0, glm::vec2 uv1, uint32_t color,
              uint32_t params);
    void Sliced(const glm::mat4& m, const Rect& r, const Sprite& sprite, uint32_t color);
    void Radial(const glm::mat4& m, const Rect& r, const Sprite& sprite, const Image& image, uint32_t color);

    const SpriteAtlas* _sprites = nullptr;
    const SdfFont* _font = nullptr;
    const TextureLookup* _textures = nullptr;
    UiBatch* _out = nullptr;
    std::vector<Layer> _layers;
    std::vector<SpriteRenderer*> _worldSprites;
    std::vector<TextMesh*> _worldTexts;
    std::vector<PlacedGlyph> _glyphs;
    TextLayout _layout;
};

}  // namespace eng
