/*
 * Keeps blend-shape weights in step with a mesh that can be swapped at any time. Each access
 * through BlendShapeWeights first resizes the list to the current mesh, so surviving indices keep
 * their weights and new ones start at 0.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace eng {

int SkinnedMeshRenderer::BlendShapeCount() const { return sharedMesh ? sharedMesh->BlendShapeCount() : 0; }

const std::vector<float>& SkinnedMeshRenderer::BlendShapeWeights() const {
    _weights.resize(static_cast<size_t>(BlendShapeCount()), 0.0f);
    return _weights;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= BlendShapeCount()) return 0.0f;
    return BlendShapeWeights()[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float w) {
    if (index < 0 || index >= BlendShapeCount()) return;
    // Called for its resize alone; without it the index could lie past the end of _weights.
    BlendShapeWeights();
    _weights[static_cast<size_t>(index)] = std::clamp(w, 0.0f, 100.0f);
}

void SkinnedMeshRenderer::BakeMesh(std::vector<glm::vec3>& out) const {
    if (!sharedMesh) {
        out.clear();
        return;
    }
    sharedMesh->ApplyBlendShapes(BlendShapeWeights(), out);
}

}  // namespace eng
