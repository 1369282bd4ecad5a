#pragma once
// The versus part of the home screen: in a versus level it names the opponents and offers the way
// back to the normal levels in place of the versus button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

class UIVersusHome : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::SceneObject> _content;                  // shown in versus levels only
    std::vector<eng::Ref<eng::SceneObject>> _normalOnly;  // hidden there
    eng::Ref<eng::Text> _tmpRivals;                       // "VS MOCHI, KOKO AND MILO"

    // Waits for the level: whether it is a versus one is known once the game is ready.
    void OnUpdate() override;

    // Back to the normal level the save holds.
    void Back_OnClick();

private:
    bool _applied = false;
};
