/*
 * Runs the browser recording as a step machine spread over many frames. A press starts a take, and
 * OnUpdate then moves the replay player through the chosen span in real time, holds the end card,
 * stops the page's recorder and polls it until the video is ready or has failed. A take borrows
 * the replay screen's player, controls and caption, so each way out of Recording calls Restore
 * before the step changes.
 */
#include "app/WebClipShare.h"

#include "app/ClipShare.h"
#include "app/ReplayEndCard.h"
#include "app/ReplayScreen.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/media/ClipWriter.h"
#include "engine/ui/Text.h"
#include "game/replay/FallRecorder.h"
#include "game/replay/ReplayPlayer.h"

#include <algorithm>

void WebClipShare::Press() {
    ReplayScreen* screen = Owner().GetComponent<ReplayScreen>();
    if (!screen || !page) return;
    if (_step == Step::Ready) {
        page->Offer();
        return;
    }
    if (_step == Step::Idle || _step == Step::Failed) Record(*screen);
}

void WebClipShare::Record(ReplayScreen& screen) {
    ReplayPlayer* player = screen.player.Get();
    const FallRecorder* recorder = screen.recorder.Get();
    if (!player || !recorder || !player->Playing()) return;
    const eng::Replay& fall = recorder->LastFall();
    // The desktop clip's size and rate.
    const eng::ClipWriter::Settings desktop;
    eng::PageRecorder::Settings settings;
    settings.width = desktop.width;
    settings.height = desktop.height;
    settings.fps = desktop.fps;
    settings.name = ClipShare::Name(fall.scene);
    if (area) page->Crop(area());
    std::string error;
    // Start comes before the player, card or controls are touched, so a failure here has nothing
    // to put back.
    if (!page->Start(settings, error)) {
        eng::Logger::Warning("No clip: " + error);
        _step = Step::Failed;
        Caption("NO CLIP");
        return;
    }
    _span = ClipSpan::Of(player->Length(), player->BestBreak());
    // Read before the Seek and speed change below, or Restore would return to the clip's start.
    _resumeAt = player->Time();
    _resumeSpeed = player->speed;
    player->Seek(_span.from);
    player->speed = 1.0f;
    _cardShown = 0.0;
    _lastClock = clock ? clock() : -1.0;
    _card = &ReplayEndCard::Build(eng::Runtime::Require().Scenes().Survivors(), fall);
    if (eng::SceneObject* controls = screen.controls.Get()) controls->SetActive(false);
    _step = Step::Recording;
    Caption("CLIP 0 %");
    page->Progress(0);
}

void WebClipShare::OnUpdate() {
    ReplayScreen* screen = Owner().GetComponent<ReplayScreen>();
    ReplayPlayer* player = screen ? screen->player.Get() : nullptr;
    if (!page || !player) return;
    if (_step == Step::Recording) {
        if (!player->Playing()) {
            page->Discard();
            Restore();
            _step = Step::Idle;
            return;
        }
        if (area) page->Crop(area());
        const double real = RealStep();
        if (player->Time() >= _span.to) {
            // The fall is filmed; the card stands over its last frame.
            player->speed = 0.0f;
            // The card's first frame only switches it on; its time counts from the next frame,
            // when it has been on the picture.
            if (eng::SceneObject* card = _card.Get()) {
                if (card->ActiveSelf()) _cardShown += real;
                card->SetActive(true);
            }
        } else {
            const double frame = eng::Time::unscaledDeltaTime();
            // Makes up for capped frame time: a frame counted as 0.1 s that took 0.15 s plays at
            // speed 1.5. The limit of 4 keeps a long stall from leaping through the fall.
            player->speed = frame > 0.0 && real > frame ? static_cast<float>(std::min(real / frame, 4.0)) : 1.0f;
        }
        // The player can overshoot the span, so its time is cut there: a span from 2 to 12, a
        // player at 12.1 and 0.5 s of card give 10.5 s.
        const double filmed = std::min(player->Time(), _span.to) - _span.from + _cardShown;
        int percent = std::clamp(static_cast<int>(100.0 * filmed / _span.Seconds()), 0, 100);
        page->Progress(percent);
        Caption("CLIP " + std::to_string(percent) + " %");
        if (_cardShown >= ClipSpan::kEndCardSeconds) {
            page->Stop();
            Restore();
            _step = Step::Finishing;
        }
        return;
    }
    if (_step == Step::Idle) return;
    if (!screen->IsOpen()) {
        // The video lives as long as the replay it came from is on the screen.
        page->Discard();
        _step = Step::Idle;
        return;
    }
    if (_step != Step::Finishing) return;
    // Ready and Failed have left above. A state not named below means asking again next frame;
    // Idle counts as failure, as no video would come.
    eng::PageRecorder::State state = page->Poll();
    if (state == eng::PageRecorder::State::Ready) {
        _step = Step::Ready;
        const bool share = page->CanShare();
        Caption(share ? "SEND" : "SAVE");
        eng::Logger::Info(std::string("The clip is ready: a tap ") + (share ? "shares it" : "saves it"));
    } else if (state == eng::PageRecorder::State::Failed || state == eng::PageRecorder::State::Idle) {
        _step = Step::Failed;
        Caption("NO CLIP");
        eng::Logger::Warning("The clip could not be made");
    }
}

void WebClipShare::OnApplicationPause(bool paused) {
    if (!paused || _step != Step::Recording || !page) return;
    page->Discard();
    Restore();
    _step = Step::Idle;
    Caption("SHARE");
}

void WebClipShare::Restore() {
    if (eng::SceneObject* card = _card.Get()) eng::SceneObject::Destroy(card);
    _card.Reset();
    ReplayScreen* screen = Owner().GetComponent<ReplayScreen>();
    if (!screen) return;
    if (eng::SceneObject* controls = screen->controls.Get()) controls->SetActive(true);
    // A replay that has stopped playing keeps its time and speed.
    if (ReplayPlayer* player = screen->player.Get(); player && player->Playing()) {
        player->Seek(_resumeAt);
        player->speed = _resumeSpeed;
    }
}

// Call it once a frame: each call moves _lastClock, so a second would measure almost nothing. A
// clock that steps back gives 0.
double WebClipShare::RealStep() {
    if (!clock) return eng::Time::unscaledDeltaTime();
    const double now = clock();
    const double step = _lastClock >= 0.0 ? std::max(0.0, now - _lastClock) : 0.0;
    _lastClock = now;
    return step;
}

void WebClipShare::Caption(const std::string& text) {
    ReplayScreen* screen = Owner().GetComponent<ReplayScreen>();
    if (eng::Text* caption = screen ? screen->shareCaption.Get() : nullptr) caption->text = text;
}
