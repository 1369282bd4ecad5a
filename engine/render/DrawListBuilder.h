#pragma once
// Turns a world's cameras, active renderers, static batches and particle systems into a frame's
// draw list.
#include "engine/render/DrawList.h"

namespace eng {

class World;

class DrawListBuilder {
public:
    // The view of the main camera (none without one) and one per active camera with a target
    // texture; every enabled MeshRenderer and SkinnedMeshRenderer on an active object of a loaded
    // scene, in creation order, with its draw material, world matrix, blend shapes applied (with
    // no shape weighted, a mesh's plain cut where it has one) and the views that see it (on a layer
    // the camera draws, inside its frustum), and an item that no view sees only while it casts a
    // shadow; then the runs of the static batches; then the particles.
    // Marks every renderer a view sees as visible.
    static void Build(const World& world, DrawList& list);

private:
    static DrawItem* Add(DrawList& list, const Renderer& renderer, const std::shared_ptr<const Mesh>& mesh,
                         float margin);
    static void AddBatches(DrawList& list);
};

}  // namespace eng
