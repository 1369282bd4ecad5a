#pragma once
// One frame's drawing as data: the camera's matrices and one item per mesh to draw. The scene fills
// it (DrawListBuilder); a backend submits it. Nothing here touches a GPU, so tests can read it.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace eng {

class Renderer;

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    // The mesh's positions with its blend shapes applied, or null to draw the mesh as it is.
    const std::vector<glm::vec3>* positions = nullptr;
    const Material* material = nullptr;  // never null in a built list
    glm::mat4 world{1.0f};
    int layer = 0;
    bool castShadows = true;
};

struct DrawView {
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    float farClip = 500.0f;
};

class DrawList {
public:
    DrawView view;
    std::vector<DrawItem> items;

    // Empties the list but keeps its room, and the blended vertex buffers for reuse.
    void Clear();
    // A buffer for one renderer's blended positions that stays valid until the next Clear.
    std::vector<glm::vec3>& NextBlendBuffer();

private:
    friend class DrawListBuilder;
    std::vector<Renderer*> _renderers;  // kept between builds so a steady frame allocates nothing
    std::vector<std::unique_ptr<std::vector<glm::vec3>>> _blendBuffers;
    size_t _blendUsed = 0;
};

}  // namespace eng
