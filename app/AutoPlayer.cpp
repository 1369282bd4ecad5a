#include "app/AutoPlayer.h"

#include "engine/core/Rng.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/ServiceHub.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/Layers.h"
#include "game/levels/PlayerBonusLevel.h"
#include "game/npc/NpcScoreTracker.h"
#include "game/npc/PvpNpcController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RagdollControl.h"
#include "game/progression/PanelDailyReward.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIVersusBoard.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

bool XRayShowing() {
    UIManager* ui = UIManager::I();
    PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr;
    return hud && hud->IsXRayActive();
}

bool RoundOver(TypeStateGame state) {
    return state == TypeStateGame::GameWin || state == TypeStateGame::GameOver;
}

bool HomeReady() {
    GameMaster* master = GameMaster::I();
    GamePlayController* round = GamePlayController::I();
    return master && round && round->IsGameReady() && master->TypeStateGame() == TypeStateGame::Lobby &&
           eng::UiQuery::FindButton("Play");
}

// Every opponent of a versus round by the name it shows, with the coins of the bones it broke.
nlohmann::ordered_json NpcScores(const NpcScoreTracker& tracker) {
    nlohmann::ordered_json scores = nlohmann::ordered_json::object();
    for (PvpNpcController* npc : eng::Runtime::Require().GetWorld().FindAllActive<PvpNpcController>())
        scores[NpcScoreTracker::DisplayName(*npc)] = tracker.GetNpcScore(*npc);
    return scores;
}

}  // namespace

void AutoPlayer::OnStart() {
    _meta.watchAds = watchAds;
    // Without --meta the offers are still answered, silently.
    if (meta) _meta.report = [this](const std::string& line) {
        if (report) report(line);
    };
    StartRoutine(IE_Services());
    StartRoutine(IE_Play());
}

bool AutoPlayer::AdShowing() {
    eng::AdPresenter* presenter = eng::Runtime::Require().GetServices().adPresenter;
    return presenter && presenter->CardShowing();
}

eng::Routine AutoPlayer::IE_Services() {
    while (!_done) {
        // A rewarded card's close button comes only once the reward is earned.
        if (!Press(acceptConsent ? "ConsentAccept" : "ConsentDecline")) Press("AdClose");
        // Frames, not game time: the consent form stops the game clock.
        for (int i = 0; i < 3; ++i) co_await eng::NextFrame();
    }
}

void AutoPlayer::HoldKeys(glm::vec2 direction) {
    auto hold = [](eng::Key key, bool down) {
        if (eng::Input::GetKey(key) != down) eng::Input::InjectKey(key, down);
    };
    hold(eng::Key::D, direction.x > 0.0f);
    hold(eng::Key::A, direction.x < 0.0f);
    hold(eng::Key::W, direction.y > 0.0f);
    hold(eng::Key::S, direction.y < 0.0f);
}

glm::vec2 AutoPlayer::FallDirection(const PlayerController& player) {
    switch (style) {
    case BotStyle::Steer: return _steering.Fall(player);
    case BotStyle::HandsOff: return glm::vec2(0.0f);
    case BotStyle::Random:
        if (eng::Time::time() >= _randomUntil) {
            _randomWay = glm::vec2(eng::Random::Range(-1, 2), eng::Random::Range(-1, 2));
            _randomUntil = eng::Time::time() + eng::Random::Range(0.7f, 1.3f);
        }
        return _randomWay;
    }
    return glm::vec2(0.0f);
}

eng::Routine AutoPlayer::IE_Fall(eng::Ref<GameMaster> master, double deadline) {
    // Walks forward off the ledge, then plays the fall in its style until the round ends.
    _steering.Reset();
    _randomUntil = 0.0;
    bool xRay = false;
    while (master && master->TypeStateGame() == TypeStateGame::Playing && eng::Time::time() < deadline) {
        eng::Ref<PlayerController> player(
            GamePlayController::I() ? GamePlayController::I()->PlayerController() : nullptr);
        if (!player) break;
        bool falling = player->PlayerMovement() && player->PlayerMovement()->IsFall();
        HoldKeys(falling ? FallDirection(*player) : glm::vec2(0.0f, 1.0f));
        if (trace && falling && report) {
            nlohmann::ordered_json line = nlohmann::ordered_json::object();
            line["trace"] = std::round(eng::Time::time() * 10.0) / 10.0;
            nlohmann::ordered_json where = WherePlayerIs();
            for (const auto& [key, value] : where.items()) line[key] = value;
            report(line.dump());
        }
        // A sequence lasts over a second of game time: a tenth-second look sees every one.
        bool showing = XRayShowing();
        if (showing && !xRay) ++_xRays;
        xRay = showing;
        co_await eng::WaitForSeconds(0.1f);
    }
    HoldKeys(glm::vec2(0.0f));
}

eng::Routine AutoPlayer::IE_Sight(eng::Ref<GameMaster> master) {
    _fallFrames = _hiddenFrames = 0;
    while (master && master->TypeStateGame() == TypeStateGame::Playing) {
        // As drawn: after the frame's updates have placed the camera and hidden or cut out props.
        co_await eng::WaitForEndOfFrame();
        GamePlayController* round = GamePlayController::I();
        ::PlayerController* player = round ? round->PlayerController() : nullptr;
        if (!player || round->IsEndGame()) break;
        eng::Transform* pelvis = player->RagdollControl() ? player->RagdollControl()->RootIK() : nullptr;
        eng::Camera* camera = eng::Camera::Main();
        if (!pelvis || !camera || !player->PlayerMovement() || !player->PlayerMovement()->IsFall()) continue;
        ++_fallFrames;
        if (_sight.Blocker(*camera, pelvis->Position())) ++_hiddenFrames;
    }
}

eng::Routine AutoPlayer::IE_Run(eng::Ref<GameMaster> master, double deadline) {
    // Drags sideways from the middle of the screen; a still held finger stops the drift.
    const glm::vec2 start(eng::Screen::width() * 0.5f, eng::Screen::height() * 0.3f);
    glm::vec2 finger = start;
    eng::Input::InjectPointerDown(finger);
    while (master && master->TypeStateGame() == TypeStateGame::Playing && eng::Time::time() < deadline) {
        GamePlayController* round = GamePlayController::I();
        PlayerBonusLevel* runner = round ? round->GetPlayerBonusLevel() : nullptr;
        if (!runner) break;
        finger.x += _steering.Run(*runner, round->MoneyCollect());
        if (finger.x < 50.0f || finger.x > eng::Screen::width() - 50.0f) {
            eng::Input::InjectPointerUp(finger);
            co_await eng::NextFrame();
            finger = start;
            eng::Input::InjectPointerDown(finger);
        } else {
            eng::Input::InjectPointerMove(finger);
        }
        co_await eng::NextFrame();
    }
    eng::Input::InjectPointerUp(finger);
}

nlohmann::ordered_json AutoPlayer::WherePlayerIs() const {
    // The player's root (the faller's pelvis or the bonus runner) and the solid right under it.
    GamePlayController* round = GamePlayController::I();
    eng::Transform* body = nullptr;
    if (PlayerBonusLevel* runner = round ? round->GetPlayerBonusLevel() : nullptr;
        runner && round->IsLevelBonus())
        body = &runner->GetTransform();
    else if (::PlayerController* player = round ? round->PlayerController() : nullptr)
        body = player->RagdollControl() ? player->RagdollControl()->RootIK() : nullptr;
    nlohmann::ordered_json where = nlohmann::ordered_json::object();
    if (!body) return where;
    glm::vec3 p = body->Position();
    auto tenth = [](float v) { return std::round(v * 10.0) / 10.0; };
    where["at"] = {tenth(p.x), tenth(p.y), tenth(p.z)};
    eng::RaycastHit hit;
    const uint32_t mask = eng::Physics::AllLayers & ~(1u << Layers::Player);
    if (eng::Physics::Raycast(p, glm::vec3(0, -1, 0), 3.0f, mask, hit) && hit.collider)
        where["on"] = hit.collider->Owner().Name();
    return where;
}

bool AutoPlayer::Press(const std::string& name) {
    eng::Button* button = eng::UiQuery::FindButton(name);
    if (!button || !eng::UiQuery::IsClickable(*button)) return false;
    eng::UiQuery::Click(*button);
    return true;
}

eng::Routine AutoPlayer::IE_Play() {
    for (int i = 0; i < rounds; ++i) {
        co_await IE_Round();
        ++_played;
    }
    _done = true;
}

eng::Routine AutoPlayer::IE_EnterVersus(double deadline) {
    eng::Ref<GameMaster> lobby(GameMaster::I());
    // A rate-us prompt over the home screen is put off first; a bonus level's home has no button.
    for (;;) {
        if (!eng::UiQuery::FindButton("Versus") || eng::Time::time() > deadline) co_return;
        if (!Press("RemindLater") && !Press("RateClose") && Press("Versus")) break;
        co_await eng::WaitForSeconds(0.25f);
    }
    // The reload replaces the round's managers; the versus level's home screen follows.
    co_await eng::WaitUntil([&] { return eng::Time::time() > deadline || (!lobby && HomeReady()); });
}

eng::Routine AutoPlayer::IE_Round() {
    double deadline = eng::Time::time() + stepTimeout;
    auto expired = [&deadline] { return eng::Time::time() > deadline; };

    // The home screen of a ready round. The daily reward that greets it is put away at once, as
    // its close button would, so the bot's rounds keep the frames they had before it greeted (with
    // --meta the bot opens it again from the home screen).
    co_await eng::WaitUntil([&] { return expired() || HomeReady(); });
    if (UIManager* ui = UIManager::I())
        if (PanelDailyReward* daily = ui->GetPanel<PanelDailyReward>(); daily && daily->Owner().ActiveSelf())
            daily->Close_OnClick();
    if (meta) {
        co_await _meta.IE_BetweenRounds();
        co_await eng::WaitUntil([&] { return expired() || eng::UiQuery::FindButton("Play"); });
    }
    if (versusEvery > 0 && (_played + 1) % versusEvery == 0) co_await IE_EnterVersus(deadline);
    eng::Ref<GameMaster> master(GameMaster::I());
    _xRays = 0;
    nlohmann::ordered_json line;
    line["round"] = _played + 1;
    bool versus = GamePlayController::I() && GamePlayController::I()->IsLevelPVP();
    line["level"] = !master ? -1 : versus ? master->PVPLevel() : master->LEVEL();
    line["type"] = versus                                                               ? "Versus"
                   : GamePlayController::I() && GamePlayController::I()->IsLevelBonus() ? "Bonus"
                                                                                        : "Normal";
    int64_t moneyBefore = master ? master->MONEY() : 0;
    double startTime = eng::Time::time();
    uint64_t startFrame = eng::Time::frameCount();

    // Play until the round ends.
    deadline = eng::Time::time() + stepTimeout;
    while (master && master->TypeStateGame() == TypeStateGame::Lobby && !expired()) {
        // A rate-us prompt over the home screen is put off first, as a player in a hurry would.
        if (!Press("RemindLater") && !Press("RateClose")) Press("Play");
        co_await eng::WaitForSeconds(0.25f);
    }
    if (GamePlayController* round = GamePlayController::I(); round && round->IsLevelBonus())
        co_await IE_Run(master, deadline);
    else {
        _fallFrames = _hiddenFrames = 0;
        StartRoutine(IE_Sight(master));
        co_await IE_Fall(master, deadline);
    }
    co_await eng::WaitUntil([&] { return !master || RoundOver(master->TypeStateGame()) || expired(); });
    const bool ended = master && RoundOver(master->TypeStateGame());
    nlohmann::ordered_json where = ended ? nlohmann::ordered_json() : WherePlayerIs();

    std::string result = master ? ToString(master->TypeStateGame()) : "None";
    nlohmann::ordered_json breaks = nlohmann::ordered_json::object();
    int32_t moneyCollect = 0;
    nlohmann::ordered_json npcScores;
    std::string mostBroken;
    int place = 0;
    if (GamePlayController* round = GamePlayController::I()) {
        for (const auto& [bone, count] : round->BoneBreakDict())
            if (count > 0) breaks[ToString(bone)] = count;
        moneyCollect = round->MoneyCollect();
        if (NpcScoreTracker* tracker = round->NpcScoreTracker()) {
            npcScores = NpcScores(*tracker);
            place = UIVersusBoard::PlayerPlace(UIVersusBoard::Standings());
            // The player leads a tie.
            int best = moneyCollect;
            mostBroken = "You";
            for (const auto& [name, score] : npcScores.items())
                if (score.get<int>() > best) {
                    best = score.get<int>();
                    mostBroken = name;
                }
        }
    }
    double seconds = eng::Time::time() - startTime;
    uint64_t frames = eng::Time::frameCount() - startFrame;

    // Through the result screens until the next round's scenes replace this one. A round that did
    // not end is given up with the HUD's reload button, as a stuck player would, so that the next
    // round starts afresh from the home screen instead of waiting on this one.
    deadline = eng::Time::time() + stepTimeout;
    bool gaveUp = false;
    bool offered = false;
    // A lost round shows no screen: like a round that did not end, it is left with a reload.
    const bool lost = ended && master->TypeStateGame() == TypeStateGame::GameOver;
    while (master && !expired()) {
        bool pressed = false;
        if (ended && !lost) {
            // The multiply offer once; with no video to show, the plain take follows.
            if (watchAds && !offered && Press("Multiply")) {
                offered = true;
                co_await eng::WaitForSeconds(0.5f);
                continue;
            }
            if (AdShowing()) {
                co_await eng::WaitForSeconds(0.25f);
                continue;
            }
            // A bone that breaks as the body settles after the win still pays, until the multiply
            // offer is taken, which settles the pay: the line reports what the result screen pays.
            if (GamePlayController* round = GamePlayController::I();
                round && !offered && round->MoneyCollect() > moneyCollect) {
                moneyCollect = round->MoneyCollect();
                for (const auto& [bone, count] : round->BoneBreakDict())
                    if (count > 0) breaks[ToString(bone)] = count;
            }
            pressed = Press("Take") || Press("Next") || _meta.AnswerBestDeal();
        } else if (!gaveUp) {
            // Without the HUD up (a round that never started), the same reload the button asks for.
            if (!Press("Reload")) master->ReloadGame(0);
            gaveUp = true;
        }
        co_await eng::WaitForSeconds(pressed ? 0.5f : 0.25f);
    }
    co_await eng::WaitUntil([] { return GameMaster::I() != nullptr; });
    int64_t paid = GameMaster::I() ? GameMaster::I()->MONEY() - moneyBefore : 0;

    line["result"] = ended && !expired() ? result : "Timeout";
    line["breaks"] = breaks;
    if (!npcScores.is_null()) {
        line["npcScores"] = npcScores;
        line["mostBroken"] = mostBroken;
        line["place"] = place;
    }
    line["moneyCollect"] = moneyCollect;
    line["paid"] = paid;
    if (moneyCollect > 0 && paid % moneyCollect != 0)
        line["multiplier"] = static_cast<double>(paid) / moneyCollect;
    else
        line["multiplier"] = moneyCollect > 0 ? paid / moneyCollect : 1;
    line["seconds"] = std::round(seconds * 10.0) / 10.0;
    line["frames"] = frames;
    line["xrays"] = _xRays;
    if (_fallFrames > 0) line["hidden"] = std::round(1000.0 * _hiddenFrames / _fallFrames) / 1000.0;
    for (const auto& [key, value] : where.items()) line[key] = value;
    if (report) report(line.dump());
}
