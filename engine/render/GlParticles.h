#pragma once
// Draws a frame's particles as instanced sprites: the alpha-blended ones from the farthest to the
// nearest, then the additive ones. Needs a current GL context for its whole life.
#include "engine/render/DrawList.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GlParticles {
public:
    // Compiles its shaders; null with a one-line reason when they fail.
    static std::unique_ptr<GlParticles> Create(const std::string& version, std::string& error);
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;
    ~GlParticles();

    // At most this many particles are drawn in a frame; the rest are dropped.
    static constexpr size_t kMaxParticles = 4096;

    // Draws the particles `view` sees, with depth test and no depth writes; returns the draw calls.
    int Draw(const std::vector<ParticleDraw>& particles, const DrawView& view);

private:
    GlParticles() = default;
    struct Instance {
        float positionSize[4];
        float color[4];
        float params[4];  // rotation, sprite, flat, unused
    };

    unsigned _program = 0, _vao = 0, _buffer = 0;
    int _viewProjection = -1, _right = -1, _up = -1;
    std::vector<size_t> _order;
    std::vector<float> _depth;
    std::vector<Instance> _instances;
};

}  // namespace eng
