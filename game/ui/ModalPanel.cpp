/*
 * Every late update, each enabled modal panel checks whether it is the newest among its siblings,
 * and only that one lays a ModalCover on the others. Disabling a panel lifts the covers from all
 * its siblings, even if another modal panel is still open; that one then finds itself on top in
 * its own late update and puts them back.
 */
#include "game/ui/ModalPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/ModalCover.h"
#include "game/ui/PanelBase.h"

namespace {

template <class Visit> void ForEachOtherPanel(const eng::SceneObject& self, Visit visit) {
    const eng::Transform* parent = self.GetTransform().Parent();
    if (!parent) return;
    for (eng::Transform* sibling : parent->Children()) {
        eng::SceneObject& object = sibling->Owner();
        if (&object != &self && object.GetComponent<PanelBase>()) visit(object);
    }
}

}  // namespace

void ModalPanel::OnEnable() {
    // Frames count up from 1: a panel opened later is on top; in one frame, the later sibling.
    _openedAt = eng::Time::frameCount() + 1;
    if (auto* own = Owner().GetComponent<ModalCover>()) own->SetEnabled(false);
}

void ModalPanel::OnDisable() { Cover(false); }

bool ModalPanel::OnTop() const {
    bool top = true;
    bool after = false;
    const eng::Transform* parent = GetTransform().Parent();
    if (!parent) return true;
    for (eng::Transform* sibling : parent->Children()) {
        eng::SceneObject& object = sibling->Owner();
        if (&object == &Owner()) {
            after = true;
            continue;
        }
        const ModalPanel* other = object.GetComponent<ModalPanel>();
        if (!other || !other->IsActiveAndEnabled()) continue;
        // With one panel opened at 10 and another at 12, the second wins. If both have 12, the
        // later sibling wins: `after` is set once the loop has passed this panel.
        if (other->_openedAt > _openedAt || (other->_openedAt == _openedAt && after)) top = false;
    }
    return top;
}

void ModalPanel::Cover(bool covered) {
    ForEachOtherPanel(Owner(), [covered](eng::SceneObject& object) {
        auto* cover = object.GetComponent<ModalCover>();
        // Lifting never creates a cover; an existing one is only switched off and is reused next
        // time.
        if (!cover && !covered) return;
        if (!cover) cover = object.AddComponent<ModalCover>();
        cover->SetEnabled(covered);
    });
}

void ModalPanel::OnLateUpdate() {
    if (!OnTop()) return;
    if (auto* own = Owner().GetComponent<ModalCover>(); own && own->Enabled()) own->SetEnabled(false);
    Cover(true);
}
