#pragma once
// One frame's drawing as data: the views (the main camera's, and one per camera that draws into a
// render texture), one item per mesh to draw with the views that see it, and the particles. The
// scene fills it (DrawListBuilder); a backend submits it. Nothing here touches a GPU, so tests can
// read it.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Renderer;
class StaticBatch;

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    // When `mesh` is the plain cut of another (Mesh::plain), that one, for a backend to keep ready.
    std::shared_ptr<const Mesh> fullMesh;
    // The mesh's positions with its blend shapes applied, or null to draw the mesh as it is.
    const std::vector<glm::vec3>* positions = nullptr;
    const Material* material = nullptr;  // never null in a built list
    glm::mat4 world{1.0f};
    int layer = 0;
    bool castShadows = true;
    // The triangles drawn: indexCount indices from firstIndex; 0 means the whole mesh.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Multiplies the material's colour: the slight variation that tells copies of a material apart.
    float tint = 1.0f;
    // World-space box around what is drawn: centre and half extent.
    glm::vec3 boundsCenter{0.0f};
    glm::vec3 boundsExtent{0.0f};
    // One bit per view of the list (bit 0 the main view, bit 1 + i texture view i) that sees it.
    uint32_t views = 0;

    bool SeenBy(int view) const { return (views >> view) & 1u; }
    uint32_t IndexCount() const {
        return indexCount ? indexCount : static_cast<uint32_t>(mesh->indices.size());
    }
};

struct DrawView {
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    float farClip = 500.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    CameraStyle style = CameraStyle::Lit;
    std::string target;         // empty for the screen, else the render texture's name
    bool onlyWhenShown = false;  // the render texture is drawn only while the interface shows it
    int width = 0, height = 0;  // of the render texture
    // The view's frustum, planes facing inward (a point p is inside when dot(xyz, p) + w >= 0).
    std::array<glm::vec4, 6> planes{};

    bool Draws(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    // Whether any of the box lies inside the frustum.
    bool Sees(const glm::vec3& center, const glm::vec3& extent) const;
};

class DrawList {
public:
    // At most this many views draw into render textures in one frame.
    static constexpr int kMaxTextureViews = 7;

    // With room for a busy frame, so the first frames of a round allocate little.
    DrawList();

    DrawView view;                   // the main camera's, onto the screen
    std::vector<DrawView> textures;  // cameras drawing into render textures, in creation order
    std::vector<DrawItem> items;
    std::vector<ParticleDraw> particles;

    // Empties the list but keeps its room, and the blended vertex buffers for reuse.
    void Clear();
    // Counts a renderer that may blend its mesh of `vertices` this frame or a later one: the pool
    // keeps a buffer for each such renderer, each with room for the largest of their meshes, so a
    // bone that starts to crack in the middle of a fall grows nothing.
    void MayBlend(size_t vertices);
    // A buffer for one renderer's blended positions that stays valid until the next Clear.
    std::vector<glm::vec3>& NextBlendBuffer();

    // The view of index i: 0 the main view, 1 + k texture view k.
    const DrawView& View(int i) const { return i == 0 ? view : textures[static_cast<size_t>(i - 1)]; }
    int ViewCount() const { return 1 + static_cast<int>(textures.size()); }

    // Draw calls the items would take if each were drawn once per view that sees it.
    int ItemDraws() const;

private:
    friend class DrawListBuilder;
    struct Bounds {
        std::shared_ptr<const Mesh> mesh;  // held so its address is never reused while cached
        glm::vec3 center{0.0f}, extent{0.0f};
        uint64_t lastUsed = 0;
    };
    // The rest-pose box of a mesh, cached between builds.
    const Bounds& MeshBounds(const std::shared_ptr<const Mesh>& mesh);

    std::vector<Renderer*> _renderers;  // kept between builds so a steady frame allocates nothing
    std::vector<Camera*> _cameras;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<StaticBatch*> _batches;
    std::vector<std::unique_ptr<std::vector<glm::vec3>>> _blendBuffers;
    size_t _blendUsed = 0;
    size_t _blendMay = 0;   // renderers that may blend, this frame
    size_t _blendRoom = 0;  // vertices every blend buffer has room for
    std::unordered_map<const Mesh*, Bounds> _bounds;
    uint64_t _builds = 0;
};

}  // namespace eng
