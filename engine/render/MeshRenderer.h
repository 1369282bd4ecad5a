#pragma once
// Draws a static mesh at its object's transform.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace eng {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace eng
