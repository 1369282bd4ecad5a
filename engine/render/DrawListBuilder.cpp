/*
 * Build empties the list, copies the cameras into views and only then walks the renderers, since
 * an item's view bits come from testing its box against those views. Plain and skinned renderers
 * go through Add, at most one item each; static batches go through AddBatches, which merges
 * neighbouring sources into runs. Particles come last. Culling and the visibility marks rest on
 * the same test, ViewsSeeing.
 */
#include "engine/render/DrawListBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace eng {

namespace {

// Blended vertices move a little past the rest pose; their box is grown by this share.
constexpr float kBlendMargin = 0.15f;

void Frustum(DrawView& view) {
    // glm indexes columns, so the transpose makes m[3] the last row. The planes stay unnormalised,
    // which is enough for DrawView::Sees, as it reads only a sign.
    glm::mat4 m = glm::transpose(view.projection * view.view);
    // Gribb and Hartmann: each plane a sum or difference of the clip matrix's last row and another.
    view.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

DrawView ViewOf(const Camera& camera) {
    DrawView view;
    view.hasCamera = true;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.cameraPosition = camera.Owner().GetTransform().Position();
    view.farClip = camera.farClipPlane;
    view.cullingMask = camera.cullingMask;
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;
    view.style = camera.style;
    view.target = camera.targetTexture;
    view.onlyWhenShown = camera.onlyWhenShown;
    view.width = camera.targetSize.x;
    view.height = camera.targetSize.y;
    Frustum(view);
    return view;
}

// The views that see a box on `layer`.
uint32_t ViewsSeeing(const DrawList& list, int layer, const glm::vec3& center, const glm::vec3& extent) {
    uint32_t views = 0;
    for (int v = 0; v < list.ViewCount(); ++v) {
        const DrawView& view = list.View(v);
        // Build caps the texture views at seven, so v is at most 7 and the shift fits the 32-bit
        // mask. Without a main camera bit 0 is never set.
        if (view.hasCamera && view.Draws(layer) && view.Sees(center, extent)) views |= 1u << v;
    }
    return views;
}

}  // namespace

// Appends one item, or returns null when no view sees it and it casts no shadow. The pointer is
// into list.items, so it holds only until the next item is pushed.
DrawItem* DrawListBuilder::Add(DrawList& list, const Renderer& renderer,
                               const std::shared_ptr<const Mesh>& mesh, float margin) {
    const Material* material = renderer.DrawMaterial(0);
    // Static, so an item can still point at it after this call returns.
    static const Material kDefault;
    DrawItem item;
    item.mesh = mesh;
    item.material = material ? material : &kDefault;
    const SceneObject& owner = renderer.Owner();
    item.world = owner.GetTransform().LocalToWorldMatrix();
    item.layer = owner.Layer();
    item.castShadows = renderer.castShadows;
    item.tint = ObjectTint(owner.InstanceId(), item.material->GetFloat("_Variation"));
    const DrawList::Bounds& bounds = list.MeshBounds(mesh);
    glm::vec3 extent = bounds.extent * (1.0f + margin);
    item.boundsCenter = glm::vec3(item.world * glm::vec4(bounds.center, 1.0f));
    // The box of a turned box: each world axis gathers the reach of every local axis.
    glm::mat3 axes(item.world);
    // With half extents (2, 1, 1) and a quarter turn about Y, local X lies along world Z and the
    // result is (1, 1, 2).
    item.boundsExtent =
        glm::abs(axes[0]) * extent.x + glm::abs(axes[1]) * extent.y + glm::abs(axes[2]) * extent.z;
    item.views = ViewsSeeing(list, item.layer, item.boundsCenter, item.boundsExtent);
    // Out of every view it may still throw a shadow into one.
    if (!item.views && !item.castShadows) return nullptr;
    list.items.push_back(std::move(item));
    return &list.items.back();
}

// Turns each group into as few items as its drawn sources allow: a run grows while sources are
// drawn and ends at the first that is not. With three sources of 30 indices starting at 0, 30 and
// 60, hiding the middle one gives two runs, (0, 30) and (60, 30).
void DrawListBuilder::AddBatches(DrawList& list) {
    for (StaticBatch* batch : list._batches) {
        for (const StaticBatch::Group& group : batch->Groups()) {
            // Runs of neighbouring sources that the batch still draws, each one item.
            DrawItem run;
            bool open = false;
            glm::vec3 lo(0.0f), hi(0.0f);
            // Does nothing when no run is open, so several hidden sources in a row, or a group
            // ending on one, add no empty items.
            auto flush = [&] {
                if (!open) return;
                run.boundsCenter = (lo + hi) * 0.5f;
                run.boundsExtent = (hi - lo) * 0.5f;
                run.views = ViewsSeeing(list, run.layer, run.boundsCenter, run.boundsExtent);
                if (run.views || run.castShadows) list.items.push_back(run);
                open = false;
            };
            for (const StaticBatch::Source& source : group.sources) {
                MeshRenderer* renderer = source.renderer.Get();
                bool drawn = renderer && renderer->Enabled() && renderer->Owner().ActiveInHierarchy() &&
                             StaticBatch::Covers(*renderer, source);
                if (!drawn) {
                    flush();
                    continue;
                }
                glm::vec3 center = (source.lo + source.hi) * 0.5f, extent = (source.hi - source.lo) * 0.5f;
                // Marked by the source's own box, not the run's, so a renderer out of view is not
                // marked here even when a neighbour gets the whole run drawn.
                if (ViewsSeeing(list, group.layer, center, extent)) renderer->MarkVisible();
                if (!open) {
                    run = DrawItem{};
                    run.mesh = group.mesh;
                    run.material = group.material.get();
                    run.layer = group.layer;
                    run.castShadows = group.castShadows;
                    run.firstIndex = source.firstIndex;
                    run.indexCount = 0;
                    lo = source.lo;
                    hi = source.hi;
                    open = true;
                }
                // Only the count grows, so the sources must sit back to back in the index buffer,
                // in the order of the group.
                run.indexCount += source.indexCount;
                lo = glm::min(lo, source.lo);
                hi = glm::max(hi, source.hi);
            }
            flush();
        }
    }
}

void DrawListBuilder::Build(const World& world, DrawList& list) {
    list.Clear();
    Renderer::BeginVisibilityFrame();
    if (const Camera* camera = Camera::Main()) list.view = ViewOf(*camera);
    world.FindAllActive(list._cameras);
    for (const Camera* camera : list._cameras) {
        if (camera->targetTexture.empty() || camera->targetSize.x <= 0 || camera->targetSize.y <= 0) continue;
        // Cameras past the cap, in the order found, get no view this frame.
        if (static_cast<int>(list.textures.size()) == DrawList::kMaxTextureViews) break;
        list.textures.push_back(ViewOf(*camera));
    }

    world.FindAllActive(list._renderers);
    for (Renderer* renderer : list._renderers) {
        if (auto* plain = dynamic_cast<MeshRenderer*>(renderer)) {
            // Renderers a batch covers are left to AddBatches, or they would be drawn twice.
            if (!plain->mesh || plain->mesh->indices.empty() || StaticBatch::Covers(*plain)) continue;
            if (DrawItem* item = Add(list, *plain, plain->mesh, 0.0f))
                if (item->views) renderer->MarkVisible();
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            const std::shared_ptr<const Mesh>& mesh = skinned->sharedMesh;
            if (!mesh || mesh->indices.empty()) continue;
            // Counted before culling and whatever the weights are, so the pool is already large
            // enough when a shape opens.
            if (!mesh->blendShapes.empty()) list.MayBlend(mesh->positions.size());
            // A mesh whose shapes all sit at 0 draws as it is, with no vertices to blend and upload.
            bool blended = false;
            for (float w : skinned->BlendShapeWeights()) blended = blended || w > 0.0f;
            // Then it draws as its plain cut, where it has one.
            const bool plain = !blended && mesh->plain;
            DrawItem* item = Add(list, *skinned, plain ? mesh->plain : mesh, blended ? kBlendMargin : 0.0f);
            // A culled mesh stops here, before it takes a blend buffer and pays for baking.
            if (!item) continue;
            if (plain) {
                // The full cut stays ready, box and buffers, for the frame a shape opens.
                item->fullMesh = mesh;
                list.MeshBounds(mesh);
            }
            if (item->views) renderer->MarkVisible();
            if (blended) {
                std::vector<glm::vec3>& positions = list.NextBlendBuffer();
                skinned->BakeMesh(positions);
                item->positions = &positions;
            }
        }
    }
    world.FindAllActive(list._batches);
    AddBatches(list);

    world.FindAllActive(list._particleSystems);
    for (const ParticleSystem* system : list._particleSystems) system->CollectParticles(list.particles);
}

}  // namespace eng
