/*
 * Builds each kind's copies at creation, parks them inactive in _mapper, and serves PlayEffect
 * from that list in creation order. Show moves and activates the chosen copy and, for a nonzero
 * time, starts the routine that hides it later. Hiding a copy by any route makes it available
 * again, since PlayEffect looks at nothing but the active flag. Lists grow and are never trimmed
 * here.
 */
#include "game/audio/EffectManager.h"

#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"

void EffectManager::OnCreate() {
    Singleton::OnCreate();
    // An instance that is not the registered one stops with both maps empty, so its PlayEffect
    // returns null.
    if (I() != this) return;
    for (const EffectObject& effect : _effects) {
        // The lookup creates the list even for a CountInit of 0. Two entries of one kind share a
        // list: counts 3 and 2 give 5 copies.
        CloneList& clones = _mapper[effect.Type];
        for (int i = 0; i < effect.CountInit; ++i) {
            eng::SceneObject* clone = Clone(effect.Obj);
            if (!clone) break;
            // Recorded for the kind's first copy only, so a later entry of the same kind adds
            // copies without replacing the template.
            if (clones.empty()) _sources[effect.Type] = effect.Obj;
            clones.emplace_back(clone);
            clone->SetActive(false);
        }
    }
}

eng::SceneObject* EffectManager::Clone(const eng::Prefab& prefab) {
    return prefab ? prefab(&GetTransform()) : nullptr;
}

void EffectManager::Show(eng::SceneObject& clone, glm::vec3 pos, float time) {
    clone.GetTransform().SetPosition(pos);
    clone.SetActive(true);
    if (time != 0.0f) StartRoutine(WatingHideEffect(&clone, time));
}

eng::SceneObject* EffectManager::PlayEffect(TypeEffect type, glm::vec3 pos, float time) {
    auto found = _mapper.find(type);
    if (found == _mapper.end()) return nullptr;
    CloneList& clones = found->second;
    for (const eng::Ref<eng::SceneObject>& ref : clones) {
        eng::SceneObject* clone = ref.Get();
        if (!clone) return nullptr;  // a copy was destroyed with a scene it had been moved into
        if (clone->ActiveSelf()) continue;
        Show(*clone, pos, time);
        return clone;
    }

    // Reached when the list is empty or every copy in it is active.
    eng::Logger::Warning("PLEASE ADD MORE POOL: " + ToString(type));
    if (clones.empty() || !clones.front()) return nullptr;
    auto source = _sources.find(type);
    eng::SceneObject* clone = source == _sources.end() ? nullptr : Clone(source->second);
    if (!clone) return nullptr;
    clones.emplace_back(clone);
    Show(*clone, pos, time);
    return clone;
}

eng::Routine EffectManager::WatingHideEffect(eng::Ref<eng::SceneObject> obj, float time) {
    co_await eng::WaitForSeconds(time);
    if (eng::SceneObject* clone = obj.Get()) {
        // A shown copy may have been moved under another object, so it is brought home before it
        // goes idle.
        clone->GetTransform().SetParent(&GetTransform());
        clone->SetActive(false);
    }
}

void EffectManager::HideEffectOne(TypeEffect type) {
    auto found = _mapper.find(type);
    if (found == _mapper.end()) return;
    for (const eng::Ref<eng::SceneObject>& ref : found->second) {
        eng::SceneObject* clone = ref.Get();
        if (!clone) return;
        if (clone->ActiveSelf()) clone->SetActive(false);
    }
}

void EffectManager::HideEffectAll() {
    for (const EffectObject& effect : _effects) {
        auto found = _mapper.find(effect.Type);
        if (found == _mapper.end()) return;
        for (const eng::Ref<eng::SceneObject>& ref : found->second) {
            eng::SceneObject* clone = ref.Get();
            if (!clone) return;  // stops at the first copy that no longer exists
            clone->SetActive(false);
        }
    }
}

std::vector<eng::SceneObject*> EffectManager::Clones(TypeEffect type) const {
    std::vector<eng::SceneObject*> out;
    auto found = _mapper.find(type);
    if (found == _mapper.end()) return out;
    // A copy that no longer exists comes out as null, which keeps positions equal to those in the
    // stored list.
    for (const eng::Ref<eng::SceneObject>& ref : found->second) out.push_back(ref.Get());
    return out;
}
