#include "engine/render/DrawListBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

namespace {

void Add(DrawList& list, const Renderer& renderer, const std::shared_ptr<const Mesh>& mesh,
         const std::vector<glm::vec3>* positions) {
    const Material* material = renderer.DrawMaterial(0);
    static const Material kDefault;
    DrawItem item;
    item.mesh = mesh;
    item.positions = positions;
    item.material = material ? material : &kDefault;
    item.world = renderer.Owner().GetTransform().LocalToWorldMatrix();
    item.layer = renderer.Owner().Layer();
    item.castShadows = renderer.castShadows;
    list.items.push_back(std::move(item));
}

}  // namespace

void DrawListBuilder::Build(const World& world, DrawList& list) {
    list.Clear();
    if (const Camera* camera = Camera::Main()) {
        list.view.hasCamera = true;
        list.view.view = camera->ViewMatrix();
        list.view.projection = camera->ProjectionMatrix();
        list.view.cameraPosition = camera->Owner().GetTransform().Position();
        list.view.farClip = camera->farClipPlane;
    }
    world.FindAllActive(list._renderers);
    for (Renderer* renderer : list._renderers) {
        if (auto* plain = dynamic_cast<MeshRenderer*>(renderer)) {
            if (plain->mesh && !plain->mesh->indices.empty()) Add(list, *plain, plain->mesh, nullptr);
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            const std::shared_ptr<const Mesh>& mesh = skinned->sharedMesh;
            if (!mesh || mesh->indices.empty()) continue;
            const std::vector<glm::vec3>* positions = nullptr;
            if (mesh->BlendShapeCount() > 0) {
                std::vector<glm::vec3>& blended = list.NextBlendBuffer();
                skinned->BakeMesh(blended);
                positions = &blended;
            }
            Add(list, *skinned, mesh, positions);
        }
    }
}

}  // namespace eng
