/*
 * Walks the object tree under its own object and maps each panel's class name to the panel, which
 * is how Show, Hide and GetPanel find their target. The map is a snapshot taken in OnCreate, so a
 * panel added later stays unknown until Init runs again.
 */
#include "game/ui/UIManager.h"

#include "engine/core/SceneObject.h"

namespace {

void CollectPanels(eng::SceneObject& object, std::vector<eng::Ref<PanelBase>>& out) {
    // An object's own panels are added before those of its children, which fixes the registration
    // order.
    for (PanelBase* panel : object.GetComponents<PanelBase>()) out.emplace_back(panel);
    for (eng::Transform* child : object.GetTransform().Children()) CollectPanels(child->Owner(), out);
}

}  // namespace

void UIManager::OnCreate() {
    Singleton::OnCreate();
    // An instance that is not the registered singleton builds no registry.
    if (I() != this) return;
    Init();
}

void UIManager::Init() {
    _panelBases.clear();
    CollectPanels(Owner(), _panelBases);
    _mapper = {};
    for (const eng::Ref<PanelBase>& panel : _panelBases) {
        std::string key = panel->TypeName();
        // The first panel of a class wins; a later one stays in the list but cannot be reached by
        // name.
        if (_mapper.count(key)) {
            eng::Logger::Warning(key + "has been register !");
            continue;
        }
        _mapper.emplace(key, panel);
    }
}

PanelBase* UIManager::Find(const std::string& key, const char* warning) const {
    auto it = _mapper.find(key);
    // A registered panel may be gone by now, leaving an empty reference, which counts as not
    // registered.
    if (it == _mapper.end() || !it->second) {
        eng::Logger::Warning(key + warning);
        return nullptr;
    }
    return it->second.Get();
}

std::vector<std::string> UIManager::ActivePanelNames() const {
    std::vector<std::string> names;
    for (const eng::Ref<PanelBase>& panel : _panelBases)
        if (panel && panel->Owner().ActiveInHierarchy() && _mapper.count(panel->TypeName()) &&
            _mapper.at(panel->TypeName()) == panel)
            names.push_back(panel->TypeName());
    return names;
}
