/*
 * Puts buttons and a scrub bar over a ReplayPlayer and runs the clip job. A press finds the screen
 * through Screen() and calls one of its methods, which set the player's speed, view or time.
 * OnUpdate then reads the player back and rewrites the bar, the clock and the captions, so the
 * pause, speed and view methods leave their captions alone. _speed keeps the chosen rate while the
 * player's own speed drops to zero for a pause. Build has to set the player and the recorder
 * before Open can succeed.
 */
#include "app/ReplayScreen.h"

#include "app/Icons.h"
#include "app/ScreenKit.h"
#include "app/WebClipShare.h"
#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/replay/FallRecorder.h"
#include "game/replay/ReplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace ScreenKit;

namespace {

const glm::vec2 kBottom{0.5f, 0.0f};
const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};
// The fill, the press mapping and the star's place share this width, so the three agree on where a
// moment of the fall lies.
constexpr float kBarWidth = 900.0f;
constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f};

// Looked up at each press, so the handlers hold no pointer to the screen; AddButton is static and
// has none to give. It can be null, which the callers check.
ReplayScreen* Screen() { return eng::Runtime::Require().GetWorld().FindFirstActive<ReplayScreen>(); }

eng::Text* Caption(eng::Button& button) {
    return button.GetTransform().Find("Caption")->Owner().GetComponent<eng::Text>();
}

// Comparing floats exactly works here because _speed only takes values from kSpeeds, and these are
// exact in binary. A new speed needs its own text, or it shows as 1x.
const char* SpeedText(float speed) {
    return speed == 0.25f ? "1/4x" : speed == 0.5f ? "1/2x" : speed == 2.0f ? "2x" : "1x";
}

}  // namespace

ReplayScreen* ReplayScreen::Build(eng::SceneObject& root, ReplayPlayer& player, FallRecorder& recorder) {
    auto* screen = root.AddComponent<ReplayScreen>();
    screen->player = &player;
    screen->recorder = &recorder;
    return screen;
}

// The controls are made the first time a replay opens: most runs never open one.
void ReplayScreen::MakeControls() {
    eng::SceneObject* canvas = Child(Owner(), "ReplayCanvas");
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 150;
    controls = canvas;

    Ribbon(*canvas, "Title", "REPLAY", 420, {240, -110}, kPurple, kTopLeft);
    eng::Button* close = IconButton(*canvas, "Close", Icons::Close, 130, {-100, -110}, kGrey, [] {
        if (ReplayScreen* s = Screen()) s->Close();
    }, kTopRight);
    // Back (Escape, a phone's back) leaves the replay as its close button does.
    BackButton(*canvas, *close);

    // The bar: a dark track, the part played, the best break's star; a press seeks there.
    eng::Button* bar = LabelButton(*canvas, "Scrub", "", {kBarWidth + 40, 90}, {0, 560}, {0.1f, 0.09f, 0.2f, 0.7f},
                                   [] {}, kBottom);
    bar->onClick.AddListener([bar] {
        glm::vec2 local{0.0f};
        if (!eng::RectTransform::Of(bar->Owner()).ScreenPointToLocalPoint(eng::Input::PointerPosition(), local)) return;
        // local.x counts from the bar's middle, so -450 to 450 becomes 0 to 1. The button is 40
        // wider than the track: a press at 470 gives 1.02, which SeekTo clamps to the end.
        if (ReplayScreen* s = Screen()) s->SeekTo(local.x / kBarWidth + 0.5f);
    });
    eng::Image* fill = Box(bar->Owner(), "Played", {kBarWidth, 30}, {0, 0}, kOrange);
    fill->raycastTarget = false;
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    progress = fill;
    eng::Text* star = Icon(bar->Owner(), "Best", Icons::Star, 70, {0, 40}, kGold);
    bestMark = &star->Owner();  // moved along the bar when a replay opens
    clock = Label(*canvas, "Clock", "0.0 s", 50, {500, 70}, {0, 660}, kBottom);

    const float y = 400;
    eng::Button* pause = LabelButton(*canvas, "Pause", "PAUSE", {250, 130}, {-390, y}, kBlue, [] {
        if (ReplayScreen* s = Screen()) s->TogglePause();
    }, kBottom);
    pauseCaption = Caption(*pause);
    eng::Button* speed = LabelButton(*canvas, "Speed", "1x", {230, 130}, {-130, y}, kBlue, [] {
        if (ReplayScreen* s = Screen()) s->NextSpeed();
    }, kBottom);
    speedCaption = Caption(*speed);
    eng::Button* view = LabelButton(*canvas, "View", "X-RAY", {270, 130}, {130, y}, kBlue, [] {
        if (ReplayScreen* s = Screen()) s->NextView();
    }, kBottom);
    viewCaption = Caption(*view);
    LabelButton(*canvas, "Best", "BEST", {230, 130}, {390, y}, kOrange, [] {
        if (ReplayScreen* s = Screen()) s->JumpToBest();
    }, kBottom);
    eng::Button* share = LabelButton(*canvas, "Share", "SHARE", {460, 130}, {0, 240}, kGreen, [] {
        if (ReplayScreen* s = Screen()) s->Share();
    }, kBottom, Icons::Video);
    shareCaption = Caption(*share);
    canvas->SetActive(false);
}

void ReplayScreen::AddButton(eng::SceneObject& panel) {
    LabelButton(panel, "Replay", "REPLAY", {360, 120}, {0, 210}, kPurple, [] {
        if (ReplayScreen* s = Screen()) s->Open();
    }, kBottom, Icons::Reload);
}

bool ReplayScreen::Open() {
    if (!controls) MakeControls();
    ReplayPlayer* p = player.Get();
    FallRecorder* r = recorder.Get();
    eng::SceneObject* canvas = controls.Get();
    if (!p || !r || !canvas || r->LastFall().SampleCount() == 0) return false;
    std::string error;
    p->overItsRound = true;
    // Played before the canvas is shown, so a replay that cannot start returns false without
    // bringing up the controls over the result screen.
    if (!p->Play(r->LastFall(), error)) return false;
    _speed = 1.0f;
    p->speed = _speed;
    p->view = ReplayPlayer::View::XRay;
    canvas->SetActive(true);
    // A clip still being made keeps its percentage; otherwise an old SAVED or NO CLIP goes back to
    // SHARE.
    if (eng::Text* text = shareCaption.Get(); text && _share.Current() != ClipShare::State::Working) text->text = "SHARE";
    if (eng::SceneObject* mark = bestMark.Get()) {
        // The star's offset is from the bar's middle: a best break at 6 s of 8 is 0.75 of the way,
        // so (0.75 - 0.5) * 900 puts it 225 to the right. A zero length puts it at the left end
        // instead of dividing by zero.
        double at = p->Length() > 0 ? p->BestBreak() / p->Length() : 0.0;
        eng::RectTransform::Of(*mark).SetAnchoredPosition({static_cast<float>((at - 0.5) * kBarWidth), 40.0f});
    }
    // Refreshes the bar and captions at once, so nothing of an earlier replay shows. It must
    // follow SetActive, since OnUpdate leaves them alone while the canvas is off.
    OnUpdate();
    return true;
}

// A clip in the making is not stopped; OnUpdate goes on polling it with the controls hidden.
void ReplayScreen::Close() {
    if (ReplayPlayer* p = player.Get()) p->Leave();
    if (eng::SceneObject* canvas = controls.Get()) canvas->SetActive(false);
}

bool ReplayScreen::IsOpen() const {
    const eng::SceneObject* canvas = controls.Get();
    return canvas && canvas->ActiveSelf();
}

void ReplayScreen::TogglePause() {
    ReplayPlayer* p = player.Get();
    if (!p) return;
    if (p->speed > 0.0f) {
        p->speed = 0.0f;
        return;
    }
    if (p->Time() >= p->Length()) p->Seek(0.0);
    p->speed = _speed;
}

void ReplayScreen::NextSpeed() {
    auto it = std::find(std::begin(kSpeeds), std::end(kSpeeds), _speed);
    // Wraps past the last entry: 1, 2, 0.25, 0.5, 1. A speed not in the table starts again from
    // the first.
    _speed = (it == std::end(kSpeeds) || it + 1 == std::end(kSpeeds)) ? kSpeeds[0] : *(it + 1);
    // A paused replay stays paused and takes the new rate when it resumes.
    if (ReplayPlayer* p = player.Get(); p && p->speed > 0.0f) p->speed = _speed;
}

void ReplayScreen::NextView() {
    // As it happened, the fall camera alone, the wide shot, in turn.
    if (ReplayPlayer* p = player.Get())
        p->view = p->view == ReplayPlayer::View::XRay   ? ReplayPlayer::View::Fall
                  : p->view == ReplayPlayer::View::Fall ? ReplayPlayer::View::Wide
                                                        : ReplayPlayer::View::XRay;
}

void ReplayScreen::JumpToBest() {
    // A second of run-up before the break; a break at 0.4 s plays from the start, not from -0.6.
    if (ReplayPlayer* p = player.Get()) p->Seek(std::max(0.0, p->BestBreak() - 1.0));
}

void ReplayScreen::Share() {
    // In the browser the page records the clip (the browser's main adds WebClipShare).
    if (WebClipShare* web = Owner().GetComponent<WebClipShare>()) return web->Press();
    const FallRecorder* r = recorder.Get();
    if (!r || _share.Current() == ClipShare::State::Working) return;
    std::string error;
    const ReplayPlayer* p = player.Get();
    const char* view = !p || p->view == ReplayPlayer::View::XRay ? "xray"
                       : p->view == ReplayPlayer::View::Fall    ? "fall"
                                                                 : "wide";
    if (!_share.Start(r->LastFall(), eng::Application::PersistentDataPath(), contentDir, view, error)) {
        eng::Logger::Warning("No clip: " + error);
        if (eng::Text* text = shareCaption.Get()) text->text = "NO CLIP";
    }
}

void ReplayScreen::SeekTo(float fraction) {
    if (ReplayPlayer* p = player.Get()) p->Seek(std::clamp(fraction, 0.0f, 1.0f) * p->Length());
}

void ReplayScreen::OnUpdate() {
    // Comes before the IsOpen check, so a clip that ends after the screen is closed is still
    // reported and its folder opened.
    if (_share.Current() == ClipShare::State::Working) {
        ClipShare::State state = _share.Poll();
        eng::Text* text = shareCaption.Get();
        if (state == ClipShare::State::Working && text) {
            text->text = "CLIP " + std::to_string(_share.Percent()) + " %";
        } else if (state == ClipShare::State::Done) {
            if (text) text->text = "SAVED";
            eng::Logger::Info("Clip saved: " + _share.Clip());
            // The folder opens with the desktop's own handler, where the clip can be sent on.
            if (!eng::Application::IsHeadless()) eng::Window::OpenAddress("file://" + _share.Folder());
        } else if (state == ClipShare::State::Failed) {
            if (text) text->text = "NO CLIP";
            eng::Logger::Warning("The clip could not be made");
        }
    }
    const ReplayPlayer* p = player.Get();
    if (!p || !IsOpen()) return;
    if (eng::Image* fill = progress.Get()) fill->SetFillAmount(p->Length() > 0 ? static_cast<float>(p->Time() / p->Length()) : 0.0f);
    if (eng::Text* text = clock.Get()) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.1f / %.1f s", p->Time(), p->Length());
        // The text is assigned only when the printed clock changes: 3.11 and 3.14 both print 3.1.
        if (text->text != buffer) text->text = buffer;
    }
    if (eng::Text* text = pauseCaption.Get()) {
        const char* want = p->speed > 0.0f && p->Time() < p->Length() ? "PAUSE" : "PLAY";
        if (text->text != want) text->text = want;
    }
    // Shows _speed, not the player's speed, so a pause does not hide the rate it will resume at.
    if (eng::Text* text = speedCaption.Get())
        if (text->text != SpeedText(_speed)) text->text = SpeedText(_speed);
    if (eng::Text* text = viewCaption.Get()) {
        const char* want = p->view == ReplayPlayer::View::XRay   ? "X-RAY"
                           : p->view == ReplayPlayer::View::Fall ? "FALL CAM"
                                                                 : "WIDE";
        if (text->text != want) text->text = want;
    }
}
