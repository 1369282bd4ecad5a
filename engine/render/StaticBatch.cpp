/*
 * Copies the triangles of eligible renderers under a root into merged world-space meshes, grouped
 * by look, layer and shadow casting. Combine bakes each object's transform, base colour and tint
 * into the vertices, so one material can serve a whole group. It gathers everything in a local
 * list first, then adds the component and writes into each renderer its batch, group and source
 * indices. Covers follows those indices back to the source and compares what the renderer uses
 * now, so groups and sources must not be reordered afterwards.
 */
#include "engine/render/StaticBatch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <utility>

namespace eng {

namespace {

bool OnRigidbody(const SceneObject& object) {
    // A body on an ancestor moves this object too, so the whole parent chain is checked.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->Owner().GetComponent<Rigidbody>()) return true;
    return false;
}

bool Eligible(MeshRenderer& renderer) {
    // Skipping renderers that already have a batch keeps a second Combine from merging them twice.
    if (!renderer.Enabled() || renderer.IsDestroyed() || renderer.Batch()) return false;
    if (!renderer.mesh || renderer.mesh->indices.empty()) return false;
    if (renderer.HasMaterialInstances() || renderer.sharedMaterials.size() != 1) return false;
    const Material* m = renderer.sharedMaterials[0].get();
    // Combine writes alpha 1 into the base colour it bakes, so see-through materials have to stay
    // out.
    if (!m || m->shader != "Lit" || m->GetColor("_BaseColor").w < 0.999f) return false;
    // An object-space pattern needs the object's own coordinates, which are lost once the vertices
    // are in world space.
    if (m->GetFloat("_PatternSpace") != 0.0f) return false;
    return !OnRigidbody(renderer.Owner());
}

// Materials that draw alike once their colour is in the vertices.
bool SameLook(const Material& a, const Material& b) {
    if (a.shader != b.shader) return false;
    const auto& pa = a.Properties();
    const auto& pb = b.Properties();
    auto ia = pa.begin(), ib = pb.begin();
    auto skip = [](auto& it, const auto& end) {
        while (it != end && (it->first == "_BaseColor" || it->first == "_Variation")) ++it;
    };
    // Walks both property lists in step, so they must list their names in the same order. The two
    // skipped properties end up in the vertices and may differ. A property found in just one list
    // makes the looks different.
    while (true) {
        skip(ia, pa.end());
        skip(ib, pb.end());
        if (ia == pa.end() || ib == pb.end()) return ia == pa.end() && ib == pb.end();
        if (ia->first != ib->first || ia->second.type != ib->second.type ||
            ia->second.value != ib->second.value)
            return false;
        ++ia;
        ++ib;
    }
}

// Scrambles the bits so that neighbouring ids get unrelated tints; the multiplications rely on
// unsigned wrap-around.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

float ObjectTint(uint32_t instanceId, float amount) {
    if (amount == 0.0f) return 1.0f;
    // The top 24 bits fit a float exactly and give a unit from 0 to just under 1. With amount 0.08
    // a unit of 0.75 gives 1 + 0.08 * 0.5 = 1.04. The same id gets the same tint every time.
    float unit = static_cast<float>(Hash(instanceId) >> 8) * (1.0f / 16777216.0f);
    return 1.0f + amount * (2.0f * unit - 1.0f);
}

StaticBatch* StaticBatch::Combine(SceneObject& root) {
    struct Pending {
        // Borrowed from the group's first renderer; the shared pointer in that renderer's Source
        // keeps it alive.
        const Material* look;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        int layer;
        bool castShadows;
        std::vector<Source> sources;
        std::vector<MeshRenderer*> renderers;
    };
    std::vector<Pending> pending;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!Eligible(*renderer)) continue;
        const Material& material = *renderer->sharedMaterials[0];
        int layer = renderer->Owner().Layer();
        auto group = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) {
            return p.layer == layer && p.castShadows == renderer->castShadows && SameLook(*p.look, material);
        });
        if (group == pending.end()) {
            Pending p{&material, std::make_shared<Mesh>(), std::make_shared<Material>(material),
                      layer,     renderer->castShadows,    {},
                      {}};
            p.mesh->name = "StaticBatch " + material.name;
            p.material->name = "StaticBatch " + material.name;
            // The copy gets a white base colour and no variation because both are baked into the
            // vertices below and would otherwise count twice. Working on a copy leaves the shared
            // material as it was.
            p.material->SetColor("_BaseColor", glm::vec4(1.0f));
            p.material->SetFloat("_Variation", 0.0f);
            pending.push_back(std::move(p));
            // push_back may move the vector's storage, so the iterator is taken afresh.
            group = pending.end() - 1;
        }

        const Mesh& mesh = *renderer->mesh;
        Mesh& merged = *group->mesh;
        glm::mat4 world = renderer->Owner().GetTransform().LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surfaces when the scale is
        // uneven.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        float tint = ObjectTint(renderer->Owner().InstanceId(), material.GetFloat("_Variation"));
        glm::vec4 colour = material.GetColor("_BaseColor");
        colour = glm::vec4(glm::vec3(colour) * tint, 1.0f);
        // Taken before any vertex is added: with 24 vertices already merged, this mesh's index 2
        // becomes 26.
        auto base = static_cast<uint32_t>(merged.positions.size());
        Source source;
        source.renderer = renderer;
        source.material = renderer->sharedMaterials[0];
        source.mesh = renderer->mesh;
        source.firstIndex = static_cast<uint32_t>(merged.indices.size());
        source.indexCount = static_cast<uint32_t>(mesh.indices.size());
        // Starts inside out so that the first vertex sets both corners of the box.
        source.lo = glm::vec3(1e30f);
        source.hi = glm::vec3(-1e30f);
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            glm::vec3 p = glm::vec3(world * glm::vec4(mesh.positions[i], 1.0f));
            source.lo = glm::min(source.lo, p);
            source.hi = glm::max(source.hi, p);
            merged.positions.push_back(p);
            // Missing normals and colours get defaults, which keeps the merged arrays the same
            // length as the positions.
            glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
            merged.normals.push_back(glm::normalize(normalMatrix * n));
            glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] * colour : colour;
            merged.colors.push_back(c);
        }
        // A mirroring scale turns the triangles inside out.
        bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
        // Swapping the last two corners of each triangle, 0 1 2 to 0 2 1, restores its facing
        // under a mirroring transform.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            merged.indices.push_back(base + mesh.indices[i]);
            merged.indices.push_back(base + mesh.indices[i + (mirrored ? 2 : 1)]);
            merged.indices.push_back(base + mesh.indices[i + (mirrored ? 1 : 2)]);
        }
        group->sources.push_back(source);
        group->renderers.push_back(renderer);
    }
    if (pending.empty()) return nullptr;

    auto* batch = root.AddComponent<StaticBatch>();
    for (size_t g = 0; g < pending.size(); ++g) {
        Pending& p = pending[g];
        // These indices stay right because groups and sources are moved into the batch in the
        // order they have here.
        for (size_t s = 0; s < p.renderers.size(); ++s) {
            p.renderers[s]->_batch = batch;
            p.renderers[s]->_batchGroup = g;
            p.renderers[s]->_batchSource = s;
        }
        Group group;
        group.mesh = std::move(p.mesh);
        group.material = std::move(p.material);
        group.layer = p.layer;
        group.castShadows = p.castShadows;
        group.sources = std::move(p.sources);
        batch->_groups.push_back(std::move(group));
    }
    return batch;
}

size_t StaticBatch::SourceCount() const {
    size_t n = 0;
    for (const Group& g : _groups) n += g.sources.size();
    return n;
}

bool StaticBatch::Covers(const MeshRenderer& renderer, const Source& source) {
    // Pointers are compared, not contents, so an equal copy of the material still counts as a
    // change. The source's shared pointers keep the old addresses from being reused.
    return !renderer.HasMaterialInstances() && renderer.sharedMaterials.size() == 1 &&
           renderer.sharedMaterials[0] == source.material && renderer.mesh == source.mesh;
}

bool StaticBatch::Covers(const MeshRenderer& renderer) {
    StaticBatch* batch = renderer.Batch();
    // A batch that is disabled or on an inactive object covers nothing.
    if (!batch || !batch->IsActiveAndEnabled()) return false;
    const Group& group = batch->_groups[renderer._batchGroup];
    return Covers(renderer, group.sources[renderer._batchSource]);
}

}  // namespace eng
