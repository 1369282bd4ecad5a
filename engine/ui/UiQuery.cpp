/*
 * Looks up active buttons by object name or label text, and tests or taps them at the centre of
 * their rectangle. Click() only queues a tap at the position the button has now; it does not ask
 * IsClickable() whether something covers it.
 */
#include "engine/ui/UiQuery.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Depth first, matching the whole text exactly. An inactive object ends the search of its branch,
// so hidden labels don't count.
bool HasLabel(SceneObject& object, const std::string& label) {
    if (!object.ActiveInHierarchy()) return false;
    for (Text* text : object.GetComponents<Text>())
        if (text->Enabled() && text->text == label) return true;
    for (Transform* child : object.GetTransform().Children())
        if (HasLabel(child->Owner(), label)) return true;
    return false;
}

}  // namespace

Button* UiQuery::FindButton(const std::string& objectName) {
    // Polled every few frames by the bot: found in place, no list of every button.
    return Runtime::Require().GetWorld().FindFirstActiveOn<Button>(objectName);
}

Button* UiQuery::FindButtonByLabel(const std::string& label) {
    return Runtime::Require().GetWorld().FindFirstActive<Button>(
        [&](Button& button) { return HasLabel(button.Owner(), label); });
}

glm::vec2 UiQuery::ScreenCenter(RectTransform& rect) { return rect.ScreenCenter(); }

glm::vec2 UiQuery::ScreenCenter(Button& button) { return ScreenCenter(RectTransform::Of(button.Owner())); }

bool UiQuery::IsClickable(Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    Graphic* hit = EventSystem::Current().Raycast(ScreenCenter(button));
    // A label or icon on top of the button still passes, since the handler is searched from the
    // hit graphic upwards; a graphic of another control in front does not.
    return hit && EventSystem::FindHandler<IPointerClickHandler>(&hit->Owner()) == &button;
}

void UiQuery::Click(Button& button) { Input::Tap(ScreenCenter(button)); }

}  // namespace eng
