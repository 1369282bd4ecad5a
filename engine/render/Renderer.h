#pragma once
// Base of the components that draw a mesh: the shared material assets and this renderer's own
// editable copies of them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Mesh;
class StaticBatch;

class Renderer : public Component {
public:
    // One per submesh slot; assets shared with other renderers, never edited through this one.
    std::vector<std::shared_ptr<const Material>> sharedMaterials;
    bool castShadows = true;

    // The renderer's own instances, copied from sharedMaterials on first use, so edits never show
    // on another object that shares the asset. A slot whose shared material is replaced later is
    // copied again from the new asset. With no shared material there is one default instance.
    Material& GetMaterial();
    std::vector<Material>& GetMaterials();
    bool HasMaterialInstances() const { return _instanced; }

    // How many material slots the renderer draws.
    size_t MaterialCount() const;
    // The material the renderer draws with at slot i: its instance if made, else the shared one;
    // null for a slot out of range or an empty shared slot.
    const Material* DrawMaterial(size_t i) const;

    // Seen by a camera in the frame drawn last: inside its view, on a layer it draws, enabled and
    // on an active object. Nothing is visible where nothing is drawn (a headless runtime).
    bool IsVisible() const { return _visibleStamp == s_drawStamp; }
    // The draw-list builder, once per built frame and then for each renderer a camera sees.
    static void BeginVisibilityFrame() { ++s_drawStamp; }
    void MarkVisible() { _visibleStamp = s_drawStamp; }

    // The static batch that draws this renderer in its place, while it lives (StaticBatch).
    StaticBatch* Batch() const { return _batch.Get(); }

private:
    friend class StaticBatch;
    bool InstanceCurrent(size_t i) const;

    inline static uint64_t s_drawStamp = 1;
    uint64_t _visibleStamp = 0;
    Ref<StaticBatch> _batch;
    size_t _batchGroup = 0, _batchSource = 0;  // its place in the batch

    std::vector<Material> _instances;
    std::vector<std::shared_ptr<const Material>> _sources;  // the asset each instance was copied from
    bool _instanced = false;
};

}  // namespace eng
