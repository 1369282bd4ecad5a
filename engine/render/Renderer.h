#pragma once
// Base of the components that draw a mesh: the shared material assets and this renderer's own
// editable copies of them.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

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

private:
    bool InstanceCurrent(size_t i) const;

    std::vector<Material> _instances;
    std::vector<std::shared_ptr<const Material>> _sources;  // the asset each instance was copied from
    bool _instanced = false;
};

}  // namespace eng
