#pragma once
// Shows the game's visual effects from copies made once at start: an idle copy of the kind asked for
// is moved to the spot, shown, and hidden again after a while. When every copy of a kind is busy one
// more is made (with a warning) and kept for reuse, so a level never creates effects in steady play.
// A copy is idle exactly while its own active flag is off.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/audio/EffectObject.h"
#include "game/flow/Singleton.h"

#include <glm/vec3.hpp>
#include <map>
#include <vector>

namespace eng {
class SceneObject;
}

class EffectManager : public Singleton<EffectManager> {
public:
    // Authored.
    std::vector<EffectObject> _effects;

    // Makes every entry's copies under this object, inactive.
    void OnCreate() override;

    // Shows an idle copy of `type` at world position `pos` and hides it after `time` seconds of game
    // time (never, for 0). Returns the copy shown, or null when the kind has no copies to show.
    eng::SceneObject* PlayEffect(TypeEffect type, glm::vec3 pos, float time);
    // Hides every shown copy of one kind where it is.
    void HideEffectOne(TypeEffect type);
    // Hides every copy of every listed kind where it is; pending timed hides still run.
    void HideEffectAll();
    // Waits `time` seconds of game time, then brings the copy back under this object and hides it.
    eng::Routine WatingHideEffect(eng::Ref<eng::SceneObject> obj, float time);

    // The copies of one kind in creation order; empty for a kind with none.
    std::vector<eng::SceneObject*> Clones(TypeEffect type) const;

private:
    using CloneList = std::vector<eng::Ref<eng::SceneObject>>;

    // A new copy of the kind's template under this object; null when that fails.
    eng::SceneObject* Clone(const eng::Prefab& prefab);
    void Show(eng::SceneObject& clone, glm::vec3 pos, float time);

    std::map<TypeEffect, CloneList> _mapper;
    // The template each kind's first copy came from: growing a kind copies that one again.
    std::map<TypeEffect, eng::Prefab> _sources;
};
