// A slow phone: every frame of the round takes 20, 100, 250 or 500 ms. The joystick is held forward
// off the ledge and for a second and a half into the fall, then released. Whatever the
// frame time, the doll lands on the same solid as at 50 frames a second, never passes below the
// ground and the round is won.
#include "fixtures/BootedGame.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RagdollControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct Landing {
    std::string result;
    std::string solid;  // what is right under the doll's root when the round is won
    float lowest = 1e9f;
    int coins = 0;
};

PlayerController* Player() {
    GamePlayController* round = GamePlayController::I();
    return round ? round->PlayerController() : nullptr;
}

bool Falling() {
    PlayerController* player = Player();
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall();
}

// Runs frames of `dt` until `done` holds or `seconds` of game time pass.
bool RunUntil(BootedGame& game, double dt, const std::function<bool()>& done, double seconds) {
    double end = game.runtime().GetClock().unscaledTime() + seconds;
    while (!done()) {
        if (game.runtime().GetClock().unscaledTime() >= end) return false;
        game.runtime().Frame(dt);
    }
    return true;
}

// The first solid below a point that is not a body of the doll.
std::string SolidBelow(const glm::vec3& point) {
    std::vector<eng::RaycastHit> hits =
        eng::Physics::RaycastAll(point + glm::vec3(0, 1, 0), {0, -1, 0}, 50.0f);
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const eng::RaycastHit& hit : hits)
        if (hit.collider && !hit.collider->AttachedRigidbody()) return hit.collider->Owner().Name();
    return "nothing";
}

Landing Fall(int level, double dt) {
    BootedGame game("", "none", nullptr, [level](AppOptions& options) { options.startLevel = level; });
    Landing landing;
    auto ready = [] { return GamePlayController::I() && GamePlayController::I()->IsGameReady(); };
    if (!RunUntil(game, dt, ready, 30.0) || !game.PressWhenThere("Play")) return landing;
    GameMaster* master = GameMaster::I();
    if (!master) return landing;
    eng::Input::InjectKey(eng::Key::W, true);
    if (!RunUntil(game, dt, Falling, 15.0)) return landing;
    double letGo = game.runtime().GetClock().time() + 1.5;
    auto over = [&] {
        PlayerController* player = Player();
        if (eng::Input::GetKey(eng::Key::W) && game.runtime().GetClock().time() >= letGo)
            eng::Input::InjectKey(eng::Key::W, false);
        if (player && player->RagdollControl() && player->RagdollControl()->RootIK())
            landing.lowest = std::min(landing.lowest, player->RagdollControl()->RootIK()->Position().y);
        TypeStateGame state = master->TypeStateGame();
        return state == TypeStateGame::GameWin || state == TypeStateGame::GameOver;
    };
    RunUntil(game, dt, over, 150.0);
    landing.result = ToString(master->TypeStateGame());
    if (PlayerController* player = Player())
        if (player->RagdollControl() && player->RagdollControl()->RootIK())
            landing.solid = SolidBelow(player->RagdollControl()->RootIK()->Position());
    if (GamePlayController* round = GamePlayController::I()) landing.coins = round->MoneyCollect();
    return landing;
}

TEST(SlowFramesTest, AFallLandsOnTheSameSolidWhateverTheFrameTime) {
    Landing reference;
    for (double dt : {0.02, 0.1, 0.25, 0.5}) {
        Landing landing = Fall(2, dt);
        SCOPED_TRACE("frames of " + std::to_string(static_cast<int>(dt * 1000)) + " ms: " + landing.result +
                     " on " + landing.solid + ", lowest " + std::to_string(landing.lowest) + " m");
        EXPECT_EQ(landing.result, "GameWin");
        // The level's ground is at 0 m: the doll's root rests a hand's breadth above it.
        EXPECT_GT(landing.lowest, -0.5f);
        if (reference.solid.empty()) {
            reference = landing;
            EXPECT_EQ(reference.solid, "Ground");
        }
        EXPECT_EQ(landing.solid, reference.solid);
        // Hard hits still break bones: slow frames do not swallow the impacts.
        EXPECT_GT(landing.coins, 0);
    }
}

}  // namespace
