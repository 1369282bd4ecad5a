#include "app/LoadingScreenBuilder.h"

#include "app/GameAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/FadeManager.h"
#include "game/flow/LoadingScreenManager.h"
#include "game/flow/SpinningUI.h"
#include "game/flow/UIAllGame.h"
#include "game/flow/UILoadingBar.h"

namespace {

eng::SceneObject* Child(eng::SceneObject& parent, const char* name) {
    return eng::SceneObject::Create(name, &parent.GetTransform());
}

eng::Image* FullScreenImage(eng::SceneObject& parent, const char* name, glm::vec4 color) {
    eng::SceneObject* object = Child(parent, name);
    auto* image = object->AddComponent<eng::Image>();
    image->color = color;
    eng::RectTransform::Of(*object).FillParent();
    return image;
}

// A box anchored at the centre of its parent, `size` units wide and high, `y` units above centre.
eng::RectTransform& Centered(eng::SceneObject& object, glm::vec2 size, float y) {
    eng::RectTransform& rect = eng::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, y});
    return rect;
}

}  // namespace

void LoadingScreenBuilder::Build(eng::Scene& scene, const GameAssets& assets) {
    eng::SceneObject* root = scene.CreateObject("UIAllGame");
    root->AddComponent<eng::Canvas>()->sortingOrder = 90;
    auto* all = root->AddComponent<UIAllGame>();

    // The loading screen: a night-blue backdrop, the title, a spinner and a bar that fills in 6 s.
    eng::Image* backdrop = FullScreenImage(*root, "LoadingScreen", {0.08f, 0.10f, 0.18f, 1.0f});
    eng::SceneObject* loading = &backdrop->Owner();
    loading->SetActive(false);
    eng::SceneObject* title = Child(*loading, "Title");
    auto* label = title->AddComponent<eng::Text>();
    label->text = "BONEFALL";
    label->fontSize = 120;
    label->bold = true;
    Centered(*title, {900, 200}, 300);
    eng::SceneObject* spinner = Child(*loading, "Spinner");
    spinner->AddComponent<eng::Image>()->sprite = "spinner";
    Centered(*spinner, {160, 160}, -200);
    spinner->AddComponent<SpinningUI>();
    eng::SceneObject* barBack = Child(*loading, "LoadingBar");
    barBack->AddComponent<eng::Image>()->color = {0.2f, 0.2f, 0.25f, 1.0f};
    Centered(*barBack, {700, 40}, -400);
    eng::Image* fill = FullScreenImage(*barBack, "Fill", {1.0f, 0.75f, 0.1f, 1.0f});
    fill->type = eng::Image::Type::Filled;
    fill->SetFillAmount(0.0f);
    barBack->AddComponent<UILoadingBar>()->_fill = fill;

    auto* manager = root->AddComponent<LoadingScreenManager>();
    manager->_ToggleLoadingScreen = assets.toggleLoadingScreen;
    manager->loadingInterface = loading;

    eng::SceneObject* blocker = &FullScreenImage(*root, "PreventTouch", {0, 0, 0, 0})->Owner();
    blocker->SetActive(false);
    all->_loadingScene = backdrop;
    all->_preventTouchUI = blocker;

    // The fade cover starts black: the first round fades in from it.
    eng::SceneObject* fadeRoot = scene.CreateObject("Fade");
    fadeRoot->AddComponent<eng::Canvas>()->sortingOrder = 100;
    eng::Image* cover = FullScreenImage(*fadeRoot, "Cover", {0, 0, 0, 1});
    cover->raycastTarget = false;
    auto* fade = fadeRoot->AddComponent<FadeManager>();
    fade->_fadeChannelSO = assets.fade;
    fade->_imageComponent = cover;
}
