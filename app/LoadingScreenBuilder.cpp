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

// A sprite that takes no hits.
eng::Image* Decoration(eng::SceneObject& parent, const char* name, const char* sprite, glm::vec4 color) {
    eng::SceneObject* object = Child(parent, name);
    auto* image = object->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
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
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = 90;
    canvas->clearOfBottomStrip = false;  // covers everything, banner included
    auto* all = root->AddComponent<UIAllGame>();

    // The loading screen: a night sky fading to purple, the title over a glow, a spinner and a bar
    // that fills in 6 s.
    eng::Image* backdrop = FullScreenImage(*root, "LoadingScreen", {0.07f, 0.08f, 0.22f, 1.0f});
    eng::SceneObject* loading = &backdrop->Owner();
    // On from the start: the first load shows it anyway, and the first frames show it rather than
    // an empty sky.
    eng::Image* dusk = Decoration(*loading, "Dusk", "gradient", {0.55f, 0.25f, 0.65f, 0.9f});
    eng::RectTransform::Of(dusk->Owner()).FillParent();
    Centered(Decoration(*loading, "Glow", "glow", {0.45f, 0.55f, 1.0f, 0.45f})->Owner(), {1300, 1300}, 320);
    Centered(Decoration(*loading, "Bone", "bone", {1, 1, 1, 0.9f})->Owner(), {90, 300}, 520)
        .GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    eng::SceneObject* title = Child(*loading, "Title");
    auto* label = title->AddComponent<eng::Text>();
    label->text = "BONEFALL";
    label->fontSize = 190;
    label->bold = true;
    label->color = {1.0f, 0.84f, 0.22f, 1.0f};
    label->outlineColor = {0.40f, 0.15f, 0.0f, 1.0f};
    label->raycastTarget = false;
    Centered(*title, {1000, 240}, 320);
    eng::SceneObject* tagline = Child(*loading, "Tagline");
    auto* tag = tagline->AddComponent<eng::Text>();
    tag->text = "BREAK EVERY BONE";
    tag->fontSize = 60;
    tag->raycastTarget = false;
    Centered(*tagline, {900, 90}, 170);
    eng::SceneObject* spinner = Child(*loading, "Spinner");
    auto* wheel = spinner->AddComponent<eng::Image>();
    wheel->sprite = "spinner";
    wheel->raycastTarget = false;
    Centered(*spinner, {160, 160}, -260);
    spinner->AddComponent<SpinningUI>();
    eng::SceneObject* barBack = Child(*loading, "LoadingBar");
    auto* well = barBack->AddComponent<eng::Image>();
    well->color = {0.03f, 0.03f, 0.10f, 0.7f};
    well->sprite = "bar_well";
    well->type = eng::Image::Type::Sliced;
    Centered(*barBack, {760, 56}, -460);
    eng::Image* fill = FullScreenImage(*barBack, "Fill", {1.0f, 0.75f, 0.1f, 1.0f});
    eng::RectTransform::Of(fill->Owner()).SetSizeDelta({-16, -16});
    fill->sprite = "bar_fill";
    fill->type = eng::Image::Type::Filled;
    fill->SetFillAmount(0.0f);
    barBack->AddComponent<UILoadingBar>()->_fill = fill;
    eng::SceneObject* caption = Child(*loading, "Caption");
    auto* words = caption->AddComponent<eng::Text>();
    words->text = "LOADING...";
    words->fontSize = 54;
    words->raycastTarget = false;
    Centered(*caption, {600, 80}, -550);

    auto* manager = root->AddComponent<LoadingScreenManager>();
    manager->_ToggleLoadingScreen = assets.toggleLoadingScreen;
    manager->loadingInterface = loading;

    eng::SceneObject* blocker = &FullScreenImage(*root, "PreventTouch", {0, 0, 0, 0})->Owner();
    blocker->SetActive(false);
    all->_loadingScene = backdrop;
    all->_preventTouchUI = blocker;

    // The fade cover starts clear, so the loading screen under it shows for its 6 s; the first
    // round's fade turns it black at once and then fades it away.
    eng::SceneObject* fadeRoot = scene.CreateObject("Fade");
    auto* fadeCanvas = fadeRoot->AddComponent<eng::Canvas>();
    fadeCanvas->sortingOrder = 100;
    fadeCanvas->clearOfBottomStrip = false;
    eng::Image* cover = FullScreenImage(*fadeRoot, "Cover", {0, 0, 0, 0});
    cover->raycastTarget = false;
    auto* fade = fadeRoot->AddComponent<FadeManager>();
    fade->_fadeChannelSO = assets.fade;
    fade->_imageComponent = cover;
}
