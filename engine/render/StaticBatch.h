#pragma once
// Static batching: the solids of a hierarchy that never move, merged into a few meshes in world
// space, one per look (shader and properties, layer, shadows), so a level draws in a few calls.
//
// Each merged renderer keeps its place in the batch. While it stays as it was batched (enabled, on
// an active object, its shared material and mesh unchanged, no material instance of its own) the
// batch draws it; otherwise it draws itself, or not at all, and the batch draws the rest around it.
// So a hidden prop disappears and a wall with a cut-out gets its own instance as usual. Batched
// objects must not move: the batch keeps the place they had when it was made.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class MeshRenderer;
class SceneObject;

class StaticBatch : public Component {
public:
    struct Source {
        Ref<MeshRenderer> renderer;
        // What it was batched with, held so that an unchanged renderer is told by identity.
        std::shared_ptr<const Material> material;
        std::shared_ptr<const Mesh> mesh;
        uint32_t firstIndex = 0, indexCount = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};  // world box
    };
    struct Group {
        std::shared_ptr<const Mesh> mesh;  // world-space positions; colours carry each source's tint
        std::shared_ptr<const Material> material;
        int layer = 0;
        bool castShadows = true;
        std::vector<Source> sources;
    };

    // Merges the MeshRenderers of `root` and its descendants that are on active objects, enabled,
    // with one opaque shared material of shader "Lit" and no material instance, on no rigid body
    // (itself or an ancestor's), not already batched and not drawn with an object-space pattern.
    // Returns the batch component added to `root`, or null when nothing could be merged.
    static StaticBatch* Combine(SceneObject& root);

    const std::vector<Group>& Groups() const { return _groups; }
    // Renderers merged into the batch.
    size_t SourceCount() const;

    // Whether the batch draws `renderer` this frame (it is batched here and unchanged since).
    static bool Covers(const MeshRenderer& renderer, const Source& source);
    static bool Covers(const MeshRenderer& renderer);

private:
    std::vector<Group> _groups;
};

// The slight colour variation of an object: a factor near 1 drawn from its instance id, so copies
// of one material read as separate pieces; `amount` is the largest change (0.08 is 8 %).
float ObjectTint(uint32_t instanceId, float amount);

}  // namespace eng
