#pragma once
// The GPU copies of the meshes the GL renderer draws: uploaded on first use, blended positions
// streamed each frame, given back when unused for a while. Needs a current GL context.
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

class GlMeshCache {
public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // Binds the item's vertex array (its blended positions uploaded first, once per frame) and
    // returns the byte offset of its first index for glDrawElements.
    const void* Bind(const DrawItem& item, uint64_t frame);
    // Uploads the item's meshes if they are not yet, and keeps them as used this frame, without
    // drawing: a level's meshes go up with its first frame, not the frame each comes into view.
    void Keep(const DrawItem& item, uint64_t frame);
    // Gives back the buffers of meshes unused for a while.
    void Evict(uint64_t frame);
    size_t Size() const { return _meshes.size(); }

private:
    struct Buffers {
        std::shared_ptr<const Mesh> mesh;  // held so its address is never reused while cached
        unsigned vao = 0, positions = 0, normals = 0, colors = 0, indices = 0;
        // Blended positions stream through their own buffer and vertex array, the rest pose beside.
        unsigned streamVao = 0, stream = 0;
        const std::vector<glm::vec3>* streamed = nullptr;  // what the stream holds this frame
        uint64_t streamedFrame = 0;
        uint64_t lastUsed = 0;
    };
    Buffers& Upload(const std::shared_ptr<const Mesh>& mesh);
    static void Release(Buffers& b);

    std::unordered_map<const Mesh*, Buffers> _meshes;
};

}  // namespace eng
