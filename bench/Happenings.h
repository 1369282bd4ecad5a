#pragma once
// What a frame of a fall can bring besides the fall itself. A frame that changes any of it is an
// event frame (a break draws its words, sounds and logs; its slow motion and X-ray window open and
// close; the round ends; an ad comes or goes) and may allocate; every other frame is steady.
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/AudioAdPresenter.h"
#include "engine/services/ServiceHub.h"
#include "game/flow/GamePlayController.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

struct Happenings {
    int breaks = 0;  // the opponents' and the player's
    float timeScale = 1.0f;
    bool xRay = false;
    int xRayOpenings = 0;  // a sequence opening over one still showing changes nothing else
    bool ended = false;
    bool adCard = false, adBanner = false, audioAd = false;

    bool operator==(const Happenings&) const = default;

    // `falling`: the bench's own test that the fall it measures goes on.
    static Happenings Now(eng::Runtime& runtime, int opponentBreaks, bool falling) {
        Happenings now;
        GamePlayController* round = GamePlayController::I();
        UIManager* ui = UIManager::I();
        PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr;
        const eng::ServiceHub& services = runtime.GetServices();
        now.breaks = opponentBreaks + (round ? round->GetGameScore() : 0);
        now.timeScale = eng::Time::timeScale();
        now.xRay = hud && hud->IsXRayActive();
    now.xRayOpenings = hud ? hud->XRayOpenings() : 0;
        now.ended = !round || round->IsEndGame() || !falling;
        now.adCard = services.adPresenter && services.adPresenter->CardShowing();
        now.adBanner = services.adPresenter && services.adPresenter->BannerShowing();
        now.audioAd = services.audioAdPresenter && services.audioAdPresenter->SpotPlaying();
        return now;
    }
};
