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
    for (Button* button : Runtime::Require().GetWorld().FindAllActive<Button>())
        if (button->Owner().Name() == objectName) return button;
    return nullptr;
}

Button* UiQuery::FindButtonByLabel(const std::string& label) {
    for (Button* button : Runtime::Require().GetWorld().FindAllActive<Button>())
        if (HasLabel(button->Owner(), label)) return button;
    return nullptr;
}

glm::vec2 UiQuery::ScreenCenter(RectTransform& rect) { return rect.ScreenCenter(); }

glm::vec2 UiQuery::ScreenCenter(Button& button) { return ScreenCenter(RectTransform::Of(button.Owner())); }

bool UiQuery::IsClickable(Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    Graphic* hit = EventSystem::Current().Raycast(ScreenCenter(button));
    return hit && EventSystem::FindHandler<IPointerClickHandler>(&hit->Owner()) == &button;
}

void UiQuery::Click(Button& button) { Input::Tap(ScreenCenter(button)); }

}  // namespace eng
