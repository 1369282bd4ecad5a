#include "app/ReplayOverlay.h"

#include "app/InGameScreenBuilder.h"
#include "app/ScreenKit.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/replay/ReplayPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

// As the fall's: the window pops from a third of its size with a little overshoot in a second,
// the word grows in a quarter second and shrinks away over its last half second.
constexpr double kWindowPop = 1.0;
constexpr float kWindowStartScale = 0.3f;
constexpr double kWordPopIn = 0.25;
constexpr double kWordPopOut = 0.5;
// The window keeps clear of the replay's controls below it and of the edges.
constexpr float kLowest = 0.48f, kHighest = 0.8f, kSide = 0.22f;

float OutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
}

}  // namespace

ReplayOverlay* ReplayOverlay::Build(eng::SceneObject& root, ReplayPlayer& player) {
    auto* overlay = root.AddComponent<ReplayOverlay>();
    overlay->player = &player;
    return overlay;
}

void ReplayOverlay::Make() {
    eng::SceneObject* canvas = ScreenKit::Child(Owner(), "ReplayOverlay");
    // Under the replay's own controls, over the level.
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 140;
    _window = InGameScreenBuilder::BuildXRayWindow(*canvas);
    _word = InGameScreenBuilder::BuildRatingWord(*canvas);
    _canvas = canvas;
}

bool ReplayOverlay::WordShown() const {
    const eng::Text* word = _word.Get();
    return word && word->Owner().ActiveInHierarchy();
}

bool ReplayOverlay::XRayShown() const {
    const eng::SceneObject* window = _window.Get();
    return window && window->ActiveInHierarchy();
}

void ReplayOverlay::OnLateUpdate() {
    ReplayPlayer* replay = player.Get();
    const bool playing = replay && replay->Playing();
    if (!playing && !_canvas) return;
    if (!_canvas) Make();
    eng::SceneObject* canvas = _canvas.Get();
    if (!canvas) return;
    if (canvas->ActiveSelf() != playing) canvas->SetActive(playing);
    if (!playing) return;

    double age = 0.0;
    eng::Text* word = _word.Get();
    if (const eng::ReplayEvent* e = replay->WordNow(age); e && word) {
        if (word->text != e->text) word->text = e->text;
        const double left = ReplayPlayer::kWordSeconds - age;
        const double scale = std::clamp(std::min(age / kWordPopIn, left / kWordPopOut), 0.0, 1.0);
        word->GetTransform().SetLocalScale(glm::vec3(static_cast<float>(scale)));
        if (!word->Owner().ActiveSelf()) word->Owner().SetActive(true);
    } else if (word && word->Owner().ActiveSelf()) {
        word->Owner().SetActive(false);
    }

    glm::vec3 focus{0.0f};
    eng::SceneObject* window = _window.Get();
    if (!window) return;
    eng::Camera* camera = eng::Camera::Main();
    if (!camera || !replay->XRayNow(age, focus)) {
        if (window->ActiveSelf()) window->SetActive(false);
        return;
    }
    // Beside the bone on screen, as the fall's window was, but never over the controls.
    const float width = static_cast<float>(eng::Screen::width()), height = static_cast<float>(eng::Screen::height());
    glm::vec3 at = camera->WorldToScreenPoint(focus);
    at.x = std::clamp(at.x, kSide * width, (1.0f - kSide) * width);
    at.y = std::clamp(at.y, kLowest * height, kHighest * height);
    at.z = 0.0f;
    eng::Transform& frame = window->GetTransform();
    const bool opening = !window->ActiveSelf();
    const float follow = std::clamp(6.0f * eng::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    frame.SetPosition(opening ? at : frame.Position() + (at - frame.Position()) * follow);
    const float t = static_cast<float>(std::clamp(age / kWindowPop, 0.0, 1.0));
    frame.SetLocalScale(glm::vec3(kWindowStartScale + (1.0f - kWindowStartScale) * OutBack(t)));
    if (opening) window->SetActive(true);
}
