/*
 * Collects quads into shared vertex and index lists, split into draw commands wherever the state
 * changes. The setters only record the wanted state; Quad calls Open, which compares it with the
 * last command and starts a new one if they differ. State must therefore be set before the quads
 * it applies to, and drawing order is kept.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool SameState(const UiDrawCommand& a, const UiDrawCommand& b) {
    if (a.texture != b.texture || a.world != b.world || a.clip != b.clip) return false;
    // Without clipping the rectangles have no effect, so they are not compared.
    if (!a.clip) return true;
    return a.clipRect.x == b.clipRect.x && a.clipRect.y == b.clipRect.y &&
           a.clipRect.width == b.clipRect.width && a.clipRect.height == b.clipRect.height;
}

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

uint32_t UiBatch::Pack(const glm::vec4& c) {
    // x goes in the lowest byte: (1, 0, 0, 1) packs to 0xFF0000FF.
    return Byte(c.x) | (Byte(c.y) << 8) | (Byte(c.z) << 16) | (Byte(c.w) << 24);
}

void UiBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _state = UiDrawCommand{};
}

void UiBatch::SetTexture(unsigned texture) { _state.texture = texture; }

void UiBatch::SetClip(bool clip, const Rect& rect) {
    _state.clip = clip;
    _state.clipRect = clip ? rect : Rect{};
}

void UiBatch::SetWorld(bool world) { _state.world = world; }

UiDrawCommand& UiBatch::Open() {
    if (_commands.empty() || !SameState(_commands.back(), _state)) {
        UiDrawCommand command = _state;
        command.firstIndex = static_cast<uint32_t>(_indices.size());
        command.indexCount = 0;
        // A command that drew nothing takes the new state instead of staying empty.
        if (!_commands.empty() && _commands.back().indexCount == 0)
            _commands.back() = command;
        else
            _commands.push_back(command);
    }
    return _commands.back();
}

void UiBatch::Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], uint32_t color, uint32_t outline,
                   uint32_t params) {
    // Must come before the indices are added, since a new command takes its firstIndex from their
    // current count.
    UiDrawCommand& command = Open();
    auto base = static_cast<uint32_t>(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uv[i], color, outline, params});
    // Two triangles sharing the diagonal from 0 to 2, so the corners must follow the quad's
    // outline.
    const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t i : order) _indices.push_back(base + i);
    command.indexCount += 6;
}

}  // namespace eng
