#pragma once
// Base of every full-screen panel: shows and hides itself with its animated elements and reports when
// the longest of them has had time to finish.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/IUIActive.h"

#include <vector>

class UIElementAnim;
namespace eng {
class SceneObject;
}

class PanelBase : public eng::Component, public IUIActive {
public:
    // Authored: the animated elements of this panel, usually its children.
    std::vector<eng::Ref<UIElementAnim>> m_elementAnims;

    // Activates the panel and plays its show animation; `callBack` (may be empty) runs when the show
    // time has passed. Overrides run this first, then prepare their own content.
    void ActiveMe(Action callBack) override;
    // Plays the hide animation, then deactivates the panel, then runs `callBack` (may be empty).
    void DeActiveMe(Action callBack) override;

    // Start the element tweens and a timer of the longest duration; `done` runs when it ends.
    void Show(Action done);
    void Hide(Action done);

protected:
    // Hides `object` now and shows it again after `seconds` of game time (a button held back).
    void HideFor(const eng::Ref<eng::SceneObject>& object, float seconds);

private:
    void RunTimer(float seconds, Action done);

    // The objects HideFor holds back, each with the serial of its latest hold: an earlier hold's
    // timer that ends later must not show it early.
    struct HeldBack {
        eng::Ref<eng::SceneObject> object;
        unsigned serial = 0;
    };
    std::vector<HeldBack> _heldBack;
    unsigned _heldSerial = 0;
};
