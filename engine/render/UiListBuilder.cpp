/*
 * Turns one frame's world sprites, world labels, canvases and Gui commands into the quads of a
 * UiBatch. Build borrows its arguments in members that the other methods read, so those methods
 * work only on its behalf. Output order is drawing order: the world first, then the canvas layers
 * by sorting order, then the Gui commands on top. Walk goes down each layer, handing rectangle,
 * matrix and clip from parent to child, and the Draw methods turn each graphic into quads. The
 * batch holds texture, clip and world state between quads, so whoever changes one must leave it
 * right for what follows.
 */
#include "engine/render/UiListBuilder.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SdfFont.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// Applied to the drawing matrix in Walk while a button is pressed; the button's transform is not
// written.
constexpr float kPressedScale = 0.95f;
// World labels wear the display type's dark outline, as a share of their size.
constexpr float kWorldOutline = 0.085f;
const glm::vec4 kWorldOutlineColor{0.13f, 0.09f, 0.24f, 1.0f};

// Packs the mode into bits 0 to 7, the outline into bits 8 to 15 and the softness into bits 16 to
// 23. The two widths are shares of the distance field's range, and half the range fills a byte:
// 0.42 gives 0.84 * 255, rounded to 214. Larger shares are held at 255.
uint32_t Params(UiMode mode, float outline = 0.0f, float softness = 0.0f) {
    auto byte = [](float field) {
        return static_cast<uint32_t>(std::lround(std::clamp(field / 0.5f, 0.0f, 1.0f) * 255.0f));
    };
    return static_cast<uint32_t>(mode) | (byte(outline) << 8) | (byte(softness) << 16);
}

// Flattens the result to z = 0 for the overlay. There is no division by w, so the matrix must be
// affine, as those built from translation, rotation and scale are.
glm::vec3 Apply(const glm::mat4& m, float x, float y) {
    glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
    return {p.x, p.y, 0.0f};
}

// The same keeping depth: for quads placed in the world.
glm::vec3 Apply3(const glm::mat4& m, float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); }

// Rectangles that do not meet give a size of zero instead of a negative one: spans 0..10 and
// 20..30 give x = 20 and width 0. A clip made from it stays on and lets nothing through.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiListBuilder::Build(const World& world, const DrawView& view, const SpriteAtlas& sprites,
                          const SdfFont& font, const TextureLookup& textures, UiBatch& out) {
    // Borrowed pointers: they are set before any other method runs and rely on the caller's
    // objects living through the call.
    _sprites = &sprites;
    _font = &font;
    _textures = &textures;
    _out = &out;
    out.Clear();
    WorldSprites(world, view);
    WorldTexts(world, view);
    // Both world methods can leave the world state on, or return before touching it, so it is
    // ended here for the overlay.
    out.SetWorld(false);

    _layers.clear();
    Runtime* runtime = Runtime::Current();
    if (runtime) {
        // Collects root canvases and nested ones that sort themselves. Walk turns back at the
        // latter when it meets them inside another layer, so each is drawn once, at its own place
        // in the order.
        for (const Ref<Canvas>& ref : runtime->GetEventSystem().Canvases()) {
            Canvas* canvas = ref.Get();
            if (!canvas || !canvas->IsActiveAndEnabled()) continue;
            if (canvas->IsRootCanvas() || canvas->overrideSorting)
                _layers.push_back({canvas, canvas->EffectiveSortingOrder()});
        }
    }
    // Stable, and without the temporary buffer std::stable_sort allocates: there are few layers.
    for (size_t i = 1; i < _layers.size(); ++i)
        for (size_t k = i; k > 0 && _layers[k - 1].order > _layers[k].order; --k)
            std::swap(_layers[k - 1], _layers[k]);
    // Each layer starts from its parent's matrix and rectangle, because Walk applies the object's
    // own local transform itself. It also starts with a fresh clip, so masks above a self-sorting
    // nested canvas do not reach into it.
    for (const Layer& layer : _layers) {
        SceneObject& root = layer.canvas->Owner();
        const Transform* parent = root.GetTransform().Parent();
        glm::mat4 parentToWorld = parent ? parent->LocalToWorldMatrix() : glm::mat4(1.0f);
        const RectTransform* rootRect = root.GetComponent<RectTransform>();
        Rect parentRect = rootRect ? rootRect->ParentRect() : Rect{};
        Walk(root, layer.canvas, parentRect, parentToWorld, Clip{});
    }
    // The last object walked may have left its mask's clip in the batch; the Gui commands are
    // drawn without one.
    out.SetClip(false, {});
    Gui();
}

void UiListBuilder::WorldSprites(const World& world, const DrawView& view) {
    world.FindAllActive(_worldSprites);
    // Without a camera there is no direction to face. Returning before SetWorld also leaves the
    // batch's state alone.
    if (!view.hasCamera || _worldSprites.empty()) return;
    _out->SetWorld(true);
    // The first two columns of the inverse view matrix are the camera's right and up axes in world
    // space. Quads built on them lie parallel to the picture plane, whatever the rotation of their
    // own object.
    glm::mat4 cameraToWorld = glm::inverse(view.view);
    glm::vec3 right(cameraToWorld[0]), up(cameraToWorld[1]);
    for (SpriteRenderer* renderer : _worldSprites) {
        if (renderer->sprite.empty() || renderer->color.w <= 0.0f) continue;
        const Sprite& sprite = _sprites->Find(renderer->sprite);
        const Transform& t = renderer->GetTransform();
        glm::vec3 scale = t.LossyScale();
        glm::vec3 centre = t.Position();
        // Half extents, since the corners are centre plus and minus these: a size of 2 with a
        // scale of 1.5 gives 1.5 metres each way, a quad 3 metres wide.
        glm::vec3 r = right * (renderer->size.x * scale.x * 0.5f),
                  u = up * (renderer->size.y * scale.y * 0.5f);
        const glm::vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
        const glm::vec2 uv[4] = {
            sprite.uvMin, {sprite.uvMax.x, sprite.uvMin.y}, sprite.uvMax, {sprite.uvMin.x, sprite.uvMax.y}};
        _out->Quad(corners, uv, UiBatch::Pack(renderer->color), 0, Params(UiMode::Sprite));
    }
}

void UiListBuilder::WorldTexts(const World& world, const DrawView& view) {
    world.FindAllActive(_worldTexts);
    if (!view.hasCamera || _worldTexts.empty() || !_font->Loaded()) return;
    // Same state as the world sprites: one draw command holds them all.
    _out->SetWorld(true);
    // An empty rectangle at the origin: centred alignment then places the label around the
    // object's origin, and the Overflow mode below keeps the text from being shrunk to fit a
    // rectangle of no size.
    const Rect centre{0.0f, 0.0f, 0.0f, 0.0f};
    for (TextMesh* mesh : _worldTexts) {
        if (mesh->text.empty() || mesh->color.w <= 0.002f || mesh->characterSize <= 0.0f) continue;
        TextParams params;
        params.text = &mesh->text;
        // Sizes here are in the object's local units, not screen units. That is why an outline
        // width is passed explicitly below: the automatic width in DrawLabel is at least 2.5
        // units, far too wide for a label measured in metres.
        params.fontSize = mesh->characterSize;
        params.alignment = TextAlignment::Center;
        params.overflow = Text::Overflow::Overflow;
        glm::vec4 outline = kWorldOutlineColor;
        outline.w *= mesh->color.w;
        // Its object's matrix places, turns and scales it; whoever owns it turns it to the camera.
        DrawLabel(mesh->text, params, centre, mesh->GetTransform().LocalToWorldMatrix(), mesh->color, outline,
                  mesh->characterSize * kWorldOutline, false, true);
    }
}

// Draws an object's graphics and then its children, all within one layer. The clip is passed by
// value, so a mask narrows it for its own subtree and not for siblings.
void UiListBuilder::Walk(SceneObject& object, const Canvas* layer, const Rect& parentRect,
                         const glm::mat4& parentToWorld, Clip clip) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    const RectMask2D* mask = nullptr;
    const Button* button = nullptr;
    // A first pass over the components, before anything is drawn: a nested canvas can end the walk
    // here, and a pressed button changes the matrix that every graphic of the object uses. The
    // layer's own canvas is exempt, or a self-sorting layer would stop at its own root.
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && canvas != layer) {
            // A nested canvas that sorts itself is a layer of its own; a disabled one hides its tree.
            if (canvas->overrideSorting || !canvas->Enabled()) return;
        } else if (auto* m = dynamic_cast<const RectMask2D*>(component.get())) {
            if (m->Enabled()) mask = m;
        } else if (auto* b = dynamic_cast<const Button*>(component.get())) {
            if (b->Enabled()) button = b;
        }
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    Rect own;
    // Without a RectTransform the object draws no graphics and hands its children a default Rect
    // as their parent rectangle, but its transform still counts.
    if (rect) {
        rect->SyncIn(parentRect);
        own = rect->RectIn(parentRect);
    }
    const Transform& t = object.GetTransform();
    // Composed from the local parts on top of the matrix handed down, rather than read from the
    // transform, so that the shrinking of a pressed button also reaches its children.
    glm::mat4 toWorld = parentToWorld * glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                        glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    if (button && button->CurrentState() == Button::State::Pressed) {
        // Moving the centre to the origin, scaling and moving back shrinks the button in place: a
        // span of 0..100 becomes 2.5..97.5.
        glm::vec3 c(own.Center(), 0.0f);
        toWorld = toWorld * glm::translate(glm::mat4(1.0f), c) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(kPressedScale, kPressedScale, 1.0f)) *
                  glm::translate(glm::mat4(1.0f), -c);
    }
    // This is the clip of the ancestors' masks. The object's own mask is added only after its
    // graphics are drawn, so it clips the children and not the object's own background.
    _out->SetClip(clip.on, clip.rect);

    if (rect) {
        for (const auto& component : object.Components()) {
            if (component->IsDestroyed() || !component->Enabled()) continue;
            Component* c = component.get();
            if (auto* image = dynamic_cast<const Image*>(c))
                DrawImage(*image, own, toWorld);
            else if (auto* text = dynamic_cast<const Text*>(c))
                DrawText(*text, own, toWorld);
            else if (auto* raw = dynamic_cast<const RawImage*>(c))
                DrawRaw(*raw, own, toWorld);
        }
    }
    if (mask && rect) {
        // Two opposite corners are enough for a mask whose sides run along the screen's axes; min
        // and abs put them in order when a negative scale mirrors the mask.
        glm::vec3 a = Apply(toWorld, own.x, own.y), b = Apply(toWorld, own.x + own.width, own.y + own.height);
        Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        // Masks inside masks only ever narrow the clip.
        clip.rect = clip.on ? Intersect(clip.rect, bounds) : bounds;
        clip.on = true;
    }
    // Children come after their parent and in list order, so a later sibling covers an earlier
    // one.
    for (Transform* child : t.Children()) Walk(child->Owner(), layer, own, toWorld, clip);
}

// uv0 belongs to the bottom-left corner and uv1 to the top-right, so swapping their v values turns
// the picture upside down. Empty rectangles are dropped here, which lets Sliced pass all nine
// pieces without checking them.
void UiListBuilder::Quad(const glm::mat4& m, const Rect& r, glm::vec2 uv0, glm::vec2 uv1, uint32_t color,
                         uint32_t params) {
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const glm::vec3 corners[4] = {Apply(m, r.x, r.y), Apply(m, r.x + r.width, r.y),
                                  Apply(m, r.x + r.width, r.y + r.height), Apply(m, r.x, r.y + r.height)};
    const glm::vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    _out->Quad(corners, uv, color, 0, params);
}

void UiListBuilder::DrawImage(const Image& image, const Rect& rect, const glm::mat4& toWorld) {
    glm::vec4 colour = image.DisplayedColor();
    // 0.002 is about half of one step of an 8-bit alpha (1/255 is 0.0039), so fainter images are
    // not worth a quad.
    if (colour.w <= 0.002f) return;
    const Sprite& sprite = _sprites->Find(image.sprite);
    const uint32_t color = UiBatch::Pack(colour);
    const uint32_t params = Params(UiMode::Sprite);
    Rect r = rect;
    // Shrinks the rectangle along one axis and centres it. A 64 x 32 sprite has aspect 2: in 300 x
    // 100 it becomes 200 wide, moved right by 50; in 100 x 100 it becomes 50 high, moved up by 25.
    // An image naming no sprite keeps the full rectangle.
    if (image.preserveAspect && sprite.size.x > 0.0f && sprite.size.y > 0.0f && !image.sprite.empty()) {
        float aspect = sprite.size.x / sprite.size.y;
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (image.type == Image::Type::Sliced && !image.sprite.empty()) {
        Sliced(toWorld, r, sprite, color);
        return;
    }
    // Sliced images that name no sprite also end up here and are drawn as one stretched quad.
    if (image.type != Image::Type::Filled) {
        Quad(toWorld, r, sprite.uvMin, sprite.uvMax, color, params);
        return;
    }
    const float amount = image.FillAmount();
    if (amount <= 0.0f) return;
    glm::vec2 uv0 = sprite.uvMin, uv1 = sprite.uvMax;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
        // The texture span is cut by the same share as the rectangle, so the picture is uncovered
        // rather than squeezed. At amount 0.25, a 200 wide image with origin 1 keeps its right 50
        // units and the last quarter of its u range.
        float w = r.width * amount, du = (uv1.x - uv0.x) * amount;
        if (image.fillOrigin == 1) {
            r.x += r.width - w;
            uv0.x = uv1.x - du;
        } else {
            uv1.x = uv0.x + du;
        }
        r.width = w;
        Quad(toWorld, r, uv0, uv1, color, params);
        break;
    }
    case Image::FillMethod::Vertical: {
        float h = r.height * amount, dv = (uv1.y - uv0.y) * amount;
        if (image.fillOrigin == 1) {
            r.y += r.height - h;
            uv0.y = uv1.y - dv;
        } else {
            uv1.y = uv0.y + dv;
        }
        r.height = h;
        Quad(toWorld, r, uv0, uv1, color, params);
        break;
    }
    case Image::FillMethod::Radial360: Radial(toWorld, r, sprite, image, color); break;
    }
}

// Draws the sprite as a 3 x 3 grid: corners keep their shape, edges stretch along one axis and the
// middle along both. The border holds left, bottom, right, top in x, y, z, w.
void UiListBuilder::Sliced(const glm::mat4& m, const Rect& r, const Sprite& sprite, uint32_t color) {
    glm::vec4 b = sprite.border;
    // Borders wider than the rectangle shrink together, keeping the corners round.
    float k = 1.0f;
    if (b.x + b.z > r.width && b.x + b.z > 0.0f) k = std::min(k, r.width / (b.x + b.z));
    if (b.y + b.w > r.height && b.y + b.w > 0.0f) k = std::min(k, r.height / (b.y + b.w));
    // Texture coordinates per sprite pixel; the lower limit of 1 keeps a sprite of no size from
    // dividing by zero.
    glm::vec2 perPixel = (sprite.uvMax - sprite.uvMin) / glm::max(sprite.size, glm::vec2(1.0f));
    // Only the drawn borders are scaled by k, not the texture ones, so a narrow rectangle shows
    // whole borders made smaller. Borders of 20 and 20 in a width of 30 give k = 0.75: both become
    // 15 and the middle column is empty.
    const float xs[4] = {r.x, r.x + b.x * k, r.x + r.width - b.z * k, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y * k, r.y + r.height - b.w * k, r.y + r.height};
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + b.x * perPixel.x, sprite.uvMax.x - b.z * perPixel.x,
                         sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + b.y * perPixel.y, sprite.uvMax.y - b.w * perPixel.y,
                         sprite.uvMax.y};
    const uint32_t params = Params(UiMode::Sprite);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]},
                 {us[i + 1], vs[j + 1]}, color, params);
}

// Fills a pie slice, as a fan of triangles from the centre out to the rectangle's edge. The caller
// has already turned away an amount of zero or less.
void UiListBuilder::Radial(const glm::mat4& m, const Rect& r, const Sprite& sprite, const Image& image,
                           uint32_t color) {
    const float amount = image.FillAmount();
    glm::vec2 c = r.Center();
    glm::vec2 half = r.Size() * 0.5f;
    // Also protects the division by the rectangle's size in uvOf.
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    // The origin's direction: 0 bottom, 1 right, 2 top, 3 left.
    const float starts[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};
    float start = starts[std::clamp(image.fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill runs through them backwards.
    float sign = image.fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 2.0f * kPi;
    // Cut the sweep at the rectangle's corners: between two cuts the edge is straight.
    float cuts[8];
    int n = 0;
    // Cuts are distances along the sweep, in radians from the start. At most six of the eight
    // places are used: the start, four corners and the end.
    cuts[n++] = 0.0f;
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                             glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float a = std::atan2(corner.y, corner.x);
        // Adding two full turns keeps the argument of fmod positive, since the difference of
        // angles stays within one turn either way. On a square filled clockwise from the top, the
        // top-right corner comes out at pi/4.
        float s = std::fmod((a - start) * sign + 4.0f * kPi, 2.0f * kPi);
        // Corners on the start or the end would give slivers, and those past the end are not
        // reached. A quarter of a square from the top sweeps pi/2, so only the corner at pi/4
        // stays, giving two triangles.
        if (s <= 1e-5f || s >= sweep - 1e-5f) continue;
        // Kept in order as they come: at most four.
        int k = n++;
        // Stopping at index 1 keeps the starting cut of 0 in first place.
        while (k > 1 && cuts[k - 1] > s) {
            cuts[k] = cuts[k - 1];
            --k;
        }
        cuts[k] = s;
    }
    cuts[n++] = sweep;
    auto edge = [&](float s) {
        float a = start + sign * s;
        glm::vec2 d(std::cos(a), std::sin(a));
        // The ray leaves the rectangle at whichever side it meets first, hence the smaller
        // distance. A ray nearly parallel to a pair of sides gets a huge distance for it, so the
        // other pair decides.
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return c + d * t;
    };
    // Maps a point by its place in the whole rectangle, so the picture stays still while the slice
    // grows.
    auto uvOf = [&](glm::vec2 p) {
        glm::vec2 f = (p - r.Min()) / r.Size();
        return sprite.uvMin + (sprite.uvMax - sprite.uvMin) * f;
    };
    const uint32_t params = Params(UiMode::Sprite);
    for (int i = 0; i + 1 < n; ++i) {
        glm::vec2 p0 = edge(cuts[i]), p1 = edge(cuts[i + 1]);
        // The batch takes only quads, so a triangle repeats its last corner and the spare half has
        // no area.
        const glm::vec3 corners[4] = {Apply(m, c.x, c.y), Apply(m, p0.x, p0.y), Apply(m, p1.x, p1.y),
                                      Apply(m, p1.x, p1.y)};
        const glm::vec2 uv[4] = {uvOf(c), uvOf(p0), uvOf(p1), uvOf(p1)};
        _out->Quad(corners, uv, color, 0, params);
    }
}

void UiListBuilder::DrawRaw(const RawImage& raw, const Rect& rect, const glm::mat4& toWorld) {
    glm::vec4 colour = raw.DisplayedColor();
    if (colour.w <= 0.002f || (raw.texture.empty() && !raw.picture)) return;
    // Looked up before the batch's state is touched; 0 means there is no texture to show, and the
    // image is skipped.
    unsigned texture = (*_textures)(raw);
    if (texture == 0) return;
    _out->SetTexture(texture);
    if (raw.picture)
        // A picture's rows run from the top, the screen's from the bottom.
        Quad(toWorld, rect, {0.0f, 1.0f}, {1.0f, 0.0f}, UiBatch::Pack(colour), Params(UiMode::Picture));
    else
        // Render textures count their rows from the bottom, as the screen does.
        Quad(toWorld, rect, {0.0f, 0.0f}, {1.0f, 1.0f}, UiBatch::Pack(colour),
             Params(raw.keepAlpha ? UiMode::Picture : UiMode::Raw));
    // Back to no texture, so that the atlas and text quads that follow can share commands again.
    _out->SetTexture(0);
}

void UiListBuilder::DrawText(const Text& text, const Rect& rect, const glm::mat4& toWorld) {
    glm::vec4 colour = text.DisplayedColor();
    if (colour.w <= 0.002f || text.text.empty()) return;
    TextParams params;
    params.text = &text.text;
    params.fontSize = text.fontSize;
    params.alignment = text.alignment;
    params.overflow = text.overflow;
    params.lineSpacing = text.lineSpacing;
    // The outline fades with the fill.
    glm::vec4 outline = text.outlineColor;
    outline.w *= colour.w;
    DrawLabel(text.text, params, rect, toWorld, colour, outline, text.outlineWidth, text.shadow);
}

// Places the glyphs, then emits one quad for each, after an optional pass of shadow quads. The
// text is read through params; the unnamed string is not used. With inWorld set, the corners keep
// their depth.
void UiListBuilder::DrawLabel(const std::string&, const TextParams& params, const Rect& rect,
                              const glm::mat4& toWorld, const glm::vec4& colour, const glm::vec4& outline,
                              float outlineWidth, bool shadow, bool inWorld) {
    if (!_font->Loaded()) return;
    // The size returned can be smaller than the one asked for when the text is shrunk to fit, so
    // everything below is measured from it and not from params.
    float size = _layout.Layout(*_font, params, rect, _glyphs);
    if (_glyphs.empty() || size <= 0.0f) return;
    // The field's range in canvas units at this size; widths become fractions of it.
    const float range = SdfFont::FieldRangeEm() * size;
    // A negative width asks for the automatic one, 8.5 % of the size within 2.5..8 units: size 40
    // gives 3.4, and size 20 gives 2.5 instead of 1.7.
    float width = outlineWidth >= 0.0f ? outlineWidth : std::clamp(size * 0.085f, 2.5f, 8.0f);
    // Distances are measured from the glyph's edge at the middle of the field, so only half the
    // range lies outside it; the cap at 0.42 stays within that half.
    float outlineField = std::min(width / range, 0.42f);
    const uint32_t fill = UiBatch::Pack(colour), edge = UiBatch::Pack(outline);
    auto at = inWorld ? Apply3 : Apply;
    // All shadows go before all letters, so the shadow of one letter does not fall on its
    // neighbour.
    if (shadow) {
        float drop = std::max(2.0f, size * 0.06f);
        // Outline and softness together stay within 0.48 of the range: an outline at its cap of
        // 0.42 leaves at most 0.06 for the blur.
        float soft = std::min(std::max(1.5f, size * 0.05f) / range, 0.48f - outlineField);
        glm::vec4 shade(glm::vec3(outline) * 0.6f, 0.45f * colour.w);
        const uint32_t shadeColor = UiBatch::Pack(shade);
        const uint32_t p = Params(UiMode::TextShadow, outlineField, std::max(soft, 0.0f));
        for (const PlacedGlyph& placed : _glyphs) {
            const Glyph& g = *placed.glyph;
            // Glyph offsets and sizes are in em, so the font size turns them into units; the
            // shadow is shifted straight down.
            glm::vec2 lo = placed.pen + g.offset * size + glm::vec2(0.0f, -drop);
            Rect q{lo.x, lo.y, g.size.x * size, g.size.y * size};
            const glm::vec3 corners[4] = {at(toWorld, q.x, q.y), at(toWorld, q.x + q.width, q.y),
                                          at(toWorld, q.x + q.width, q.y + q.height),
                                          at(toWorld, q.x, q.y + q.height)};
            const glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
            _out->Quad(corners, uv, shadeColor, shadeColor, p);
        }
    }
    const uint32_t p = Params(UiMode::Text, outlineField);
    for (const PlacedGlyph& placed : _glyphs) {
        const Glyph& g = *placed.glyph;
        glm::vec2 lo = placed.pen + g.offset * size;
        Rect q{lo.x, lo.y, g.size.x * size, g.size.y * size};
        const glm::vec3 corners[4] = {at(toWorld, q.x, q.y), at(toWorld, q.x + q.width, q.y),
                                      at(toWorld, q.x + q.width, q.y + q.height),
                                      at(toWorld, q.x, q.y + q.height)};
        const glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
        _out->Quad(corners, uv, fill, edge, p);
    }
}

void UiListBuilder::Gui() {
    // Lookup of a name before :: passes over functions, so this is the Gui of Gui.h and not the
    // method of the same name.
    const size_t count = Gui::CommandCount();
    if (count == 0) return;
    // Needed to turn rectangles over: on a screen 720 high, one at y = 10 with height 30 gets its
    // bottom edge at 680.
    const float screenHeight = static_cast<float>(Screen::height());
    const glm::mat4 identity(1.0f);
    for (size_t i = 0; i < count; ++i) {
        const Gui::Command& c = Gui::CommandAt(i);
        // Top-down rectangles to the screen's bottom-up units.
        Rect r{c.rect.x, screenHeight - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
        TextParams params;
        params.text = &c.text;
        params.fontSize = c.style.fontSize;
        params.alignment = c.style.alignment;
        if (c.kind == Gui::Command::Kind::Button) {
            // Asking Has first avoids the warning Find logs for a name that was never painted.
            const Sprite& box = _sprites->Has("gui_box") ? _sprites->Find("gui_box") : _sprites->White();
            glm::vec4 fill =
                c.pressed ? glm::vec4(0.35f, 0.38f, 0.45f, 0.9f) : glm::vec4(0.12f, 0.13f, 0.17f, 0.8f);
            if (box.border.x > 0.0f)
                Sliced(identity, r, box, UiBatch::Pack(fill));
            else
                Quad(identity, r, box.uvMin, box.uvMax, UiBatch::Pack(fill), Params(UiMode::Sprite));
            params.alignment = TextAlignment::Center;
            // Holds the label to 80 % of the button's height: a 36 unit font on a button 20 high
            // is laid out at 16.
            params.fontSize = std::min(c.style.fontSize, r.height * 0.8f);
        }
        DrawLabel(c.text, params, r, identity, c.style.color, glm::vec4(0.05f, 0.05f, 0.08f, c.style.color.w),
                  2.0f, false);
    }
}

}  // namespace eng
