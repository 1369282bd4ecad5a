/*
 * Plays the ambulance's arrival in a test scene and checks its position at set times and the game
 * state it leaves behind. The fixture builds the game master, the controller and a tilted root
 * transform; Show(root) starts the timed routine and RunFor advances it. A win counts in a round
 * already being played, so Play() has to come before Show().
 */
#include "game/levels/EmergencyService.h"

#include "fixtures/TestScene.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class EmergencyServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        master = scene.Create("GameMaster")->AddComponent<GameMaster>();
        controller = scene.Create("GamePlayController")->AddComponent<GamePlayController>();
        root = &scene.Create("RootIK")->GetTransform();
        // The height of 7 and the forward tip must both drop out of the result: the expected path
        // lies flat on y = 0.
        root->SetPosition({3, 7, 4});
        root->SetEulerAngles({20, 90, 0});  // faces +X, tipped forward; its right is -Z
        eng::SceneObject* object = scene.Create("Ambulance");
        service = object->AddComponent<EmergencyService>();
        // Left inactive so that the first test can prove Show() activates the object itself.
        object->SetActive(false);
        scene->RunFrames(1);
        ASSERT_EQ(master->TypeStateGame(), TypeStateGame::Lobby);
    }
    void Play() {
        controller->OnGameReady();
        master->StartGame();
        ASSERT_EQ(master->TypeStateGame(), TypeStateGame::Playing);
    }
    void Near(const glm::vec3& expected, const std::string& what) const {
        // Within a frame of travel: a move started by the routine also advances in its first frame.
        EXPECT_NEAR(glm::distance(service->GetTransform().Position(), expected), 0.0f, 0.1f) << what;
    }

    TestScene scene;
    GameMaster* master = nullptr;
    GamePlayController* controller = nullptr;
    eng::Transform* root = nullptr;
    EmergencyService* service = nullptr;
};

TEST_F(EmergencyServiceTest, DrivesInFromTheRightStopsBelowTheCharacterAndWins) {
    Play();
    // The stop is (3, 0, 4) plus 2.5 m along +X, which is (5.5, 0, 4); the start lies 5 m along -Z
    // from there, at (5.5, 0, -1).
    service->Show(root);
    EXPECT_TRUE(service->Owner().ActiveSelf());
    // Ground point (3, 0, 4), front +X, right -Z.
    Near({5.5f, 0, -1}, "appears 5 m to the right of the stop");
    EXPECT_NEAR(glm::dot(service->GetTransform().Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f)
        << "facing left";

    scene->RunFor(0.5);
    Near({5.5f, 0, 1.5f}, "halfway in, at a constant speed");
    scene->RunFor(0.5);
    Near({5.5f, 0, 4}, "stopped 2.5 m in front");
    scene->RunFor(0.25);
    Near({4.25f, 0, 4}, "halfway onto the point below");
    scene->RunFor(0.25);
    Near({3, 0, 4}, "below the character");

    // Arrival is at 1.5 s and the win follows about half a second later: still Playing at 1.9 s,
    // won by 2.05 s.
    scene->RunFor(0.4);
    EXPECT_EQ(master->TypeStateGame(), TypeStateGame::Playing);
    scene->RunFor(0.15);
    EXPECT_EQ(master->TypeStateGame(), TypeStateGame::GameWin);
}

TEST_F(EmergencyServiceTest, OutsideAPlayedRoundTheWinIsIgnored) {
    service->Show(root);
    // Longer than the 2.05 s the winning run needs, so the routine has had time to report its win.
    scene->RunFor(2.5);
    EXPECT_EQ(master->TypeStateGame(), TypeStateGame::Lobby);
}

}  // namespace
