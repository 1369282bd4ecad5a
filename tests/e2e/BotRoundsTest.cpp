// The bot plays real rounds through the real screens: walking off the ledge, falling with real
// physics, breaking bones, running the bonus levels' doors, taking the coins.
#include "fixtures/BootedGame.h"

#include "app/AutoPlayer.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/CameraManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RagdollControl.h"

#include <algorithm>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct RoundLine {
    nlohmann::json line;
    nlohmann::json save;  // the save file as the next round begins
};

// Plays `rounds` rounds with the bot from a fresh save and returns its lines.
std::vector<RoundLine> PlayRounds(int rounds) {
    BootedGame game;
    std::vector<RoundLine> lines;
    eng::SceneObject* driver =
        game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
    auto* bot = driver->AddComponent<AutoPlayer>();
    bot->rounds = rounds;
    std::string savePath = game.data.File("save.chop");
    bot->report = [&lines, savePath](const std::string& text) {
        std::ifstream file(savePath);
        lines.push_back({nlohmann::json::parse(text), nlohmann::json::parse(file)});
    };
    EXPECT_TRUE(game.runtime().RunUntil([bot] { return bot->Done(); }, 150.0 * rounds));
    return lines;
}

TEST(BotRoundsTest, TenRoundsFromAFreshSaveAreAllWonAndPaidIntoTheSave) {
    std::vector<RoundLine> rounds = PlayRounds(10);
    ASSERT_EQ(rounds.size(), 10u);
    int64_t coins = 0;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const nlohmann::json& line = rounds[i].line;
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["level"], static_cast<int>(i));
        EXPECT_EQ(line["result"], "GameWin");
        EXPECT_LE(line["seconds"].get<double>(), 90.0);
        // Both groups end with a bonus level: the fifth and the tenth.
        bool bonus = i == 4 || i == 9;
        EXPECT_EQ(line["type"], bonus ? "Bonus" : "Normal");
        if (!bonus) {
            EXPECT_FALSE(line["breaks"].empty()) << "a falling round breaks bones";
        }
        EXPECT_GT(line["paid"].get<int64_t>(), 0);
        EXPECT_EQ(line["paid"], line["moneyCollect"]);
        coins += line["paid"].get<int64_t>();
        EXPECT_EQ(rounds[i].save["Level"], static_cast<int>(i) + 1);
        EXPECT_EQ(rounds[i].save["Gem"], coins);
    }
}

// A round the bot cannot end in time is given up with the HUD's reload button: the next round is
// a new round of the same level, played from the home screen, and not the stuck one again.
TEST(BotRoundsTest, ARoundThatTimesOutIsGivenUpAndTheNextOneStartsAfresh) {
    BootedGame game;
    eng::SceneObject* driver =
        game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
    auto* bot = driver->AddComponent<AutoPlayer>();
    bot->rounds = 2;
    const double fullTimeout = bot->stepTimeout;
    bot->stepTimeout = 6.0;  // far too short for a fall from the first level's ledge
    std::vector<nlohmann::json> lines;
    bot->report = [&lines, bot, fullTimeout](const std::string& text) {
        lines.push_back(nlohmann::json::parse(text));
        bot->stepTimeout = fullTimeout;
    };
    int started = 0;
    EventManager::OnPlayGame.Add(&started, [&started] { ++started; });
    EXPECT_TRUE(game.runtime().RunUntil([bot] { return bot->Done(); }, 600.0));
    EventManager::OnPlayGame.Remove(&started);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["result"], "Timeout") << lines[0].dump();
    EXPECT_EQ(lines[0]["level"], 0);
    EXPECT_EQ(lines[0].value("at", nlohmann::json::array()).size(), 3u)
        << "a timeout says where the player was";
    EXPECT_EQ(lines[1]["result"], "GameWin") << lines[1].dump();
    EXPECT_EQ(lines[1]["level"], 0) << "a round given up is played again";
    EXPECT_GT(lines[1]["seconds"].get<double>(), 6.0) << "the second round is a whole fall of its own";
    EXPECT_FALSE(lines[1]["breaks"].empty());
    EXPECT_EQ(started, 2) << "each round is started from the home screen";
    std::ifstream save(game.data.File("save.chop"));
    EXPECT_EQ(nlohmann::json::parse(save)["Level"], 1);
}

TEST(BotRoundsTest, TheSameSeedPlaysTheSameRoundsTwice) {
    std::vector<RoundLine> first = PlayRounds(2);
    std::vector<RoundLine> second = PlayRounds(2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].line.dump(), second[i].line.dump());
}

}  // namespace

namespace {

// A real fall, watched as a player would: the camera keeps the character in view, a hard break
// cuts to the X-ray camera in slow motion, and the round is won on the ground.
TEST(BotRoundsTest, AFallIsFilmedAndItsBreaksCutToTheXRayInSlowMotion) {
    BootedGame game;
    eng::SceneObject* driver =
        game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
    auto* bot = driver->AddComponent<AutoPlayer>();
    bot->rounds = 1;
    float farthest = 0.0f;
    bool xRayLive = false, slowMotion = false, fell = false;
    while (!bot->Done() && eng::Time::unscaledTime() < 120.0) {
        game.runtime().RunFrames(5);
        GamePlayController* round = GamePlayController::I();
        PlayerController* player = round ? round->PlayerController() : nullptr;
        CameraManager* cameras = CameraManager::I();
        if (!player || !cameras || !player->PlayerMovement()->IsFall()) continue;
        if (GameMaster::I()->TypeStateGame() != TypeStateGame::Playing) continue;
        fell = true;
        eng::CameraBrain* brain = cameras->Brain();
        glm::vec3 root = player->RagdollControl()->RootIK()->Position();
        farthest = std::max(farthest, glm::distance(brain->GetTransform().Position(), root));
        xRayLive = xRayLive || brain->ActiveVirtualCamera() == cameras->XRayCam();
        slowMotion = slowMotion || eng::Time::timeScale() == 0.7f;
    }
    EXPECT_TRUE(bot->Done());
    EXPECT_TRUE(fell);
    EXPECT_LT(farthest, 15.0f) << "the camera keeps up with the fall";
    EXPECT_TRUE(xRayLive);
    EXPECT_TRUE(slowMotion);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
