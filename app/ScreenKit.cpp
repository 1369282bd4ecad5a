#include "app/ScreenKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIScale.h"

namespace ScreenKit {

eng::SceneObject* Child(eng::SceneObject& parent, const std::string& name) {
    return eng::SceneObject::Create(name, &parent.GetTransform());
}

eng::RectTransform& Place(eng::SceneObject& object, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    eng::RectTransform& rect = eng::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::Image* FullScreenImage(eng::SceneObject& parent, const std::string& name, glm::vec4 color) {
    eng::SceneObject* object = Child(parent, name);
    auto* image = object->AddComponent<eng::Image>();
    image->color = color;
    eng::RectTransform::Of(*object).FillParent();
    return image;
}

eng::Image* Box(eng::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                glm::vec4 color, glm::vec2 anchor) {
    eng::SceneObject* object = Child(parent, name);
    auto* image = object->AddComponent<eng::Image>();
    image->color = color;
    Place(*object, size, position, anchor);
    return image;
}

eng::Text* Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    eng::SceneObject* object = Child(parent, name);
    auto* label = object->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->raycastTarget = false;
    Place(*object, size, position, anchor);
    return label;
}

eng::Button* LabelButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                         glm::vec2 size, glm::vec2 position, glm::vec4 color, std::function<void()> onClick,
                         glm::vec2 anchor) {
    eng::Image* background = Box(parent, name, size, position, color, anchor);
    auto* button = background->Owner().AddComponent<eng::Button>();
    // Every screen's buttons are made here, so this is where a press clicks.
    button->onClick.AddListener([] {
        if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
    });
    button->onClick.AddListener(std::move(onClick));
    eng::Text* label = Label(background->Owner(), "Caption", caption, size.y * 0.45f, size, {0, 0});
    label->color = {1, 1, 1, 1};
    return button;
}

void PopIn(PanelBase& panel, eng::SceneObject& element) {
    panel.m_elementAnims.emplace_back(element.AddComponent<UIScale>());
}

}  // namespace ScreenKit
