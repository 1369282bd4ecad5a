#pragma once
// Turns a world's active renderers and its main camera into a frame's draw list.
#include "engine/render/DrawList.h"

namespace eng {

class World;

class DrawListBuilder {
public:
    // Every enabled MeshRenderer and SkinnedMeshRenderer on an active object of a loaded scene, in
    // creation order, with its draw material, world matrix and blend shapes applied; the view of
    // the main camera (none without one).
    static void Build(const World& world, DrawList& list);
};

}  // namespace eng
