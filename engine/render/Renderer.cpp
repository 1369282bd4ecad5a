/*
 * Draws from the shared assets until GetMaterials makes this renderer's own copies. _instances and
 * _sources run in parallel, and a copy counts as current while its source is still the asset in
 * that slot. DrawMaterial uses that test on each call.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

namespace {

Material DefaultMaterial() {
    Material m;
    m.name = "Default";
    return m;
}

}  // namespace

std::vector<Material>& Renderer::GetMaterials() {
    _instanced = true;
    if (sharedMaterials.empty()) {
        // Keep what was made before the assets were cleared rather than lose the edits.
        if (_instances.empty()) {
            _instances.push_back(DefaultMaterial());
            _sources.push_back(nullptr);
        }
        return _instances;
    }
    // Only ever shrinks: with three copies and two shared slots left, the third copy and its edits
    // go.
    _instances.resize(std::min(_instances.size(), sharedMaterials.size()));
    _sources.resize(_instances.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        // An unchanged slot keeps its edits; an empty slot also matches, as its recorded source is
        // null.
        if (i < _instances.size() && _sources[i] == sharedMaterials[i]) continue;
        Material copy = sharedMaterials[i] ? *sharedMaterials[i] : DefaultMaterial();
        if (i < _instances.size()) {
            _instances[i] = std::move(copy);
            _sources[i] = sharedMaterials[i];
        } else {
            _instances.push_back(std::move(copy));
            _sources.push_back(sharedMaterials[i]);
        }
    }
    return _instances;
}

// GetMaterials leaves at least one instance, so front() has an element.
Material& Renderer::GetMaterial() { return GetMaterials().front(); }

size_t Renderer::MaterialCount() const {
    return sharedMaterials.empty() ? _instances.size() : sharedMaterials.size();
}

bool Renderer::InstanceCurrent(size_t i) const {
    if (i >= _instances.size()) return false;
    return sharedMaterials.empty() || (i < sharedMaterials.size() && _sources[i] == sharedMaterials[i]);
}

const Material* Renderer::DrawMaterial(size_t i) const {
    if (InstanceCurrent(i)) return &_instances[i];
    return i < sharedMaterials.size() ? sharedMaterials[i].get() : nullptr;
}

}  // namespace eng
