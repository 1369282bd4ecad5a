/*
 * Keeps the memory and caches behind the frame's draw list, and holds the frustum test used for
 * culling. Clear starts each build and advances the build counter that dates the cached mesh
 * boxes. MayBlend sizes the pool of blend buffers ahead of need, and NextBlendBuffer hands them
 * out.
 */
#include "engine/render/DrawList.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng {

namespace {
// Cached mesh boxes unused this many builds are forgotten.
constexpr uint64_t kForgetBoundsAfter = 600;
}  // namespace

bool DrawView::Sees(const glm::vec3& center, const glm::vec3& extent) const {
    for (const glm::vec4& plane : planes) {
        glm::vec3 n(plane);
        // The box corner farthest along the plane's normal.
        float reach = glm::dot(glm::abs(n), extent);
        // The planes need no unit length, as all three terms scale alike. The test errs toward
        // seeing: a box just outside a corner of the frustum can still pass.
        if (glm::dot(n, center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

DrawList::DrawList() {
    textures.reserve(kMaxTextureViews);
    items.reserve(256);
    particles.reserve(1024);
    _renderers.reserve(256);
    _cameras.reserve(16);
    _particleSystems.reserve(64);
    _batches.reserve(8);
    _blendBuffers.reserve(32);
}

void DrawList::Clear() {
    view = DrawView{};
    textures.clear();
    items.clear();
    particles.clear();
    _blendUsed = 0;
    _blendMay = 0;
    ++_builds;
    // The sweep runs every 600 builds, so a box last used at build 600 survives build 1200, being
    // exactly 600 old, and goes at 1800.
    if (_builds % kForgetBoundsAfter == 0) {
        for (auto it = _bounds.begin(); it != _bounds.end();) {
            if (_builds - it->second.lastUsed > kForgetBoundsAfter)
                it = _bounds.erase(it);
            else
                ++it;
        }
    }
}

void DrawList::MayBlend(size_t vertices) {
    if (vertices > _blendRoom) {
        _blendRoom = vertices;
        for (auto& buffer : _blendBuffers) buffer->reserve(_blendRoom);
    }
    // Held through pointers so that buffers handed out earlier stay put as the pool grows.
    if (++_blendMay > _blendBuffers.size()) {
        _blendBuffers.push_back(std::make_unique<std::vector<glm::vec3>>());
        _blendBuffers.back()->reserve(_blendRoom);
    }
}

std::vector<glm::vec3>& DrawList::NextBlendBuffer() {
    if (_blendUsed == _blendBuffers.size()) _blendBuffers.push_back(std::make_unique<std::vector<glm::vec3>>());
    return *_blendBuffers[_blendUsed++];
}

int DrawList::ItemDraws() const {
    int draws = 0;
    // Each step clears the lowest set bit, so views 0b101 counts two draws.
    for (const DrawItem& item : items)
        for (uint32_t v = item.views; v; v &= v - 1) ++draws;
    return draws;
}

const DrawList::Bounds& DrawList::MeshBounds(const std::shared_ptr<const Mesh>& mesh) {
    // A new mesh gets an empty entry here, and the null pointer in it marks the box as not yet
    // measured.
    Bounds& b = _bounds[mesh.get()];
    if (!b.mesh) {
        b.mesh = mesh;
        glm::vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
        b.center = (lo + hi) * 0.5f;
        b.extent = (hi - lo) * 0.5f;
    }
    b.lastUsed = _builds;
    return b;
}

}  // namespace eng
