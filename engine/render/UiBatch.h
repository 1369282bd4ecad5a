#pragma once
// One frame of UI drawing as the GPU takes it: quads in drawing order, cut into as few draw
// commands as the state allows. A command changes only where a render texture is shown, a mask
// clips, or world sprites give way to the overlay. Built on the CPU (UiListBuilder), drawn by
// UiRenderer; tests read it without a GPU.
#include "engine/core/Rect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace eng {

// How the fragment shader treats a vertex's texture coordinates.
enum class UiMode : uint8_t {
    Sprite = 0,      // the sprite atlas times the vertex colour
    Text = 1,        // the font's distance field: fill colour inside an outline
    TextShadow = 2,  // the same field widened and blurred, in the outline colour
    Raw = 3,         // the command's render texture times the vertex colour
    Picture = 4,     // the command's texture with its own (premultiplied) alpha times the colour
};

struct UiVertex {
    glm::vec3 position;  // screen units (the runtime's screen, origin bottom-left) or world metres
    glm::vec2 uv;
    uint32_t color;    // RGBA8: the fill
    uint32_t outline;  // RGBA8: a text's outline and shadow colour
    uint32_t params;   // bytes: mode, outline width and softness (0..255 of half the field's range)
};

struct UiDrawCommand {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    unsigned texture = 0;  // a render texture or picture for Raw and Picture quads; 0 when none
    bool clip = false;
    Rect clipRect;       // screen units
    bool world = false;  // world sprites, drawn with the camera and the scene's depth
};

class UiBatch {
public:
    static uint32_t Pack(const glm::vec4& rgba);

    void Clear();
    // State for the quads that follow; a change opens a new command.
    void SetTexture(unsigned texture);
    void SetClip(bool clip, const Rect& rect);
    void SetWorld(bool world);

    // Corners counter-clockwise from the bottom-left, with their texture coordinates.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], uint32_t color, uint32_t outline,
              uint32_t params);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<UiDrawCommand>& Commands() const { return _commands; }
    size_t QuadCount() const { return _vertices.size() / 4; }

private:
    UiDrawCommand& Open();

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<UiDrawCommand> _commands;
    UiDrawCommand _state;
};

}  // namespace eng
