#pragma once
// A stand-alone whole-scene switch behind a full-screen image, and a touch blocker. Public controls;
// nothing in the round flow calls them.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/flow/Singleton.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

class UIAllGame : public Singleton<UIAllGame> {
public:
    // Authored.
    eng::Ref<eng::Image> _loadingScene;
    eng::Ref<eng::SceneObject> _preventTouchUI;

    void LoadScene(int id);
    void DisableTouchUI();
    void EnableTouchUI();
    void DoEndFade();

private:
    eng::Routine IE_LoadScene(int id);
};
