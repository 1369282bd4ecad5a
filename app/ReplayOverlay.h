#pragma once
// What a replay draws over the level as the fall drew it: the rating word of each break, popping
// in and out at its moment, and in the X-ray view the X-ray window over each close-up, beside
// the bone it films. Both follow the replay's time, so a jump or a pause shows them as they were.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

class ReplayPlayer;

class ReplayOverlay : public eng::Component {
public:
    eng::Ref<ReplayPlayer> player;

    // Adds the overlay to `root` (its canvas is made when a replay first plays) and returns it.
    static ReplayOverlay* Build(eng::SceneObject& root, ReplayPlayer& player);

    // Whether the word or the window is up now.
    bool WordShown() const;
    bool XRayShown() const;

    // After the replay has posed the scene for this frame.
    void OnLateUpdate() override;

private:
    void Make();

    eng::Ref<eng::SceneObject> _canvas;
    eng::Ref<eng::Text> _word;
    eng::Ref<eng::SceneObject> _window;
};
