#pragma once
// Draws a mesh deformed by its blend shapes, with one weight per shape kept on the renderer so
// objects sharing the mesh deform independently.
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace eng {

class Transform;

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> sharedMesh;
    Ref<Transform> rootBone;

    int BlendShapeCount() const;                   // 0 without a mesh
    float GetBlendShapeWeight(int index) const;    // 0..100; 0 for an index out of range
    void SetBlendShapeWeight(int index, float w);  // clamped to 0..100; ignored out of range
    // One weight per blend shape of the current mesh; shapes never set read 0.
    const std::vector<float>& BlendShapeWeights() const;

    // The mesh's positions with the current weights applied; empty without a mesh.
    void BakeMesh(std::vector<glm::vec3>& out) const;

private:
    // Follows the mesh's shape count, since sharedMesh may be assigned at any time.
    mutable std::vector<float> _weights;
};

}  // namespace eng
