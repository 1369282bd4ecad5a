/*
 * Plays bonus rounds from start to finish with the real runner, doors, game master and round
 * controller, all inside one engine runtime. Build sets up the level and starts the round,
 * runner->Active() begins the run, and the tests then advance frames and watch the runner's
 * position, the money collected and the game state. Doors change the money as the runner passes
 * them, and the finish trigger stops the runner and wins the round.
 */
#include "game/levels/PlayerBonusLevel.h"

#include "app/PlayerBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/DoorBonus.h"
#include "game/levels/LevelSceneBuilder.h"
#include "game/levels/SpringMattress.h"
#include "game/player/RagdollControl.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Tall and wide enough that the runner meets it anywhere on its climb.
LevelDoorData Door(TypeBonus type, int32_t value, float z) {
    // Centred at y 5 with height 10, the door spans y 0 to 10, and it is 1.5 wide to each side of
    // x 0. The z in the name keeps doors with the same operation apart in failure messages.
    LevelDoorData door;
    door.name = "Door " + ToString(type) + std::to_string(value) + " at " + std::to_string(z);
    door.typeBonus = type;
    door.value = value;
    door.position = {0.0f, 5.0f, z};
    door.size = {3.0f, 10.0f, 0.4f};
    return door;
}

// The level is filled in directly and not parsed, so the parser's checks do not apply and a test
// may leave out geometry. The finish is 1 deep, so its near face lies at finishZ - 0.5.
LevelScene BonusLevel(std::vector<LevelDoorData> doors, float finishZ) {
    LevelScene level;
    level.name = "bonus_test";
    level.typeLevel = TypeLevel::Bonus;
    level.doors = std::move(doors);
    level.finish = LevelTriggerData{{0.0f, 5.0f, finishZ}, {14.0f, 10.0f, 1.0f}};
    return level;
}

// A bonus level built by the level builder, the runner the game uses, and a round being played.
class PlayerBonusLevelTest : public ::testing::Test {
protected:
    // The order counts: the scene must be loaded before the runner is built into it, and the round
    // must know its runner before OnGameReady and StartGame. Build leaves the game in Playing with
    // the runner still waiting for Active.
    void Build(const LevelScene& level) {
        runtime.Scenes().AddToBuild(level.name, LevelSceneBuilder::MakeSceneBuilder(level));
        runtime.Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime.RunFrames(2);
        eng::Scene* scene = eng::SceneManager::GetActiveScene();
        ASSERT_NE(scene, nullptr);
        master = eng::SceneObject::Create("GameMaster")->AddComponent<GameMaster>();
        round = eng::SceneObject::Create("GamePlayController")->AddComponent<GamePlayController>();
        runner = PlayerBuilder::BuildRunner(*scene, 0);
        round->_playerBonusLevel = runner;
        runtime.RunFrames(2);
        round->OnGameReady();
        master->StartGame();
        ASSERT_EQ(master->TypeStateGame(), TypeStateGame::Playing);
        doors = runtime.GetWorld().FindAllActive<DoorBonus>();
        // Sorting by z puts the doors in the order the runner meets them, so doors[0] is the
        // first. Doors at the same z may come in either order.
        std::sort(doors.begin(), doors.end(), [](DoorBonus* a, DoorBonus* b) {
            return a->GetTransform().Position().z < b->GetTransform().Position().z;
        });
    }
    glm::vec3 Position() const { return runner->GetTransform().Position(); }
    bool Won() const { return master->TypeStateGame() == TypeStateGame::GameWin; }
    // Carries the inactive runner along z by hand, a frame per step, as if something pushed it.
    void Carry(float toZ) {
        glm::vec3 p = Position();
        // A step of 0.2 is half of a door's 0.4 depth, so the runner cannot jump over a door
        // between two frames.
        for (; p.z < toZ; p.z += 0.2f) {
            runner->GetTransform().SetPosition(p);
            runtime.RunFrames(1);
        }
    }

    eng::Runtime runtime;
    GameMaster* master = nullptr;
    GamePlayController* round = nullptr;
    PlayerBonusLevel* runner = nullptr;
    // Collected before the run, while the doors are still active, so tests can go on checking
    // those that have since been switched off.
    std::vector<DoorBonus*> doors;
};

TEST_F(PlayerBonusLevelTest, ActiveFreesTheRagdollPinsItsRootAndSpringsTheMattress) {
    LevelScene level = BonusLevel({Door(TypeBonus::Add, 50, 30.0f)}, 60.0f);
    LevelPropData mattress;
    mattress.kind = LevelPropKind::SpringMattress;
    mattress.body.name = "SpringMattress";
    mattress.body.position = {0.0f, 0.25f, 0.0f};
    mattress.body.size = {3.0f, 0.5f, 3.0f};
    level.props.push_back(mattress);
    Build(level);
    eng::Animator* pad =
        runtime.GetWorld().FindFirstActive<SpringMattress>()->Owner().GetComponent<eng::Animator>();
    ASSERT_NE(pad, nullptr);
    RagdollControl* ragdoll = runner->_ragdollControl.Get();
    ASSERT_NE(ragdoll, nullptr);
    // These frames show that waiting changes nothing: no ragdoll, no jump and no movement before
    // Active.
    runtime.RunFrames(10);
    EXPECT_FALSE(ragdoll->IsRagdoll());
    EXPECT_EQ(pad->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(Position().z, 0.0f) << "the runner waits for the run";

    runner->Active();
    runtime.RunFrames(2);
    EXPECT_TRUE(ragdoll->IsRagdoll());
    EXPECT_EQ(ragdoll->RootBody()->constraints, eng::RigidbodyConstraints::FreezePosition);
    EXPECT_EQ(pad->CurrentStateName(), "Jump");
    EXPECT_GT(Position().z, 0.0f);
}

// The sums are 0 + 50 = 50, then 50 * 3 = 150, then 150 - 200 = -50, which is held at 0 because
// the money does not go negative.
TEST_F(PlayerBonusLevelTest, DoorsPassedInTurnFromZeroGiveFiftyThenOneFiftyThenZero) {
    Build(BonusLevel({Door(TypeBonus::Add, 50, 10.0f), Door(TypeBonus::Multiple, 3, 20.0f),
                      Door(TypeBonus::Subtract, 200, 30.0f)},
                     45.0f));
    ASSERT_EQ(doors.size(), 3u);
    EXPECT_EQ(round->MoneyCollect(), 0);
    runner->Active();
    std::vector<int32_t> seen;
    for (DoorBonus* door : doors) {
        // A door switches itself off once it is passed. Waiting for each in turn, with 10 units
        // between them, reads the total before the next door can change it.
        ASSERT_TRUE(runtime.RunUntil([door] { return !door->Owner().ActiveSelf(); }, 5.0))
            << "the runner never passed " << door->Owner().Name();
        seen.push_back(round->MoneyCollect());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{50, 150, 0}));
    ASSERT_TRUE(runtime.RunUntil([this] { return Won(); }, 5.0));
    EXPECT_EQ(round->MoneyCollect(), 0);
}

// Both doors add, so the total is 50 + 25 = 75 whichever is handled first. A door counted twice or
// skipped would give a different sum.
TEST_F(PlayerBonusLevelTest, TwoDoorsInOnePlaceEachCountOnce) {
    Build(BonusLevel({Door(TypeBonus::Add, 50, 10.0f), Door(TypeBonus::Add, 25, 10.0f)}, 30.0f));
    ASSERT_EQ(doors.size(), 2u);
    runner->Active();
    ASSERT_TRUE(runtime.RunUntil([this] { return Won(); }, 5.0));
    EXPECT_EQ(round->MoneyCollect(), 75);
    for (DoorBonus* door : doors) {
        EXPECT_FALSE(door->Owner().ActiveSelf()) << door->Owner().Name();
        EXPECT_FALSE(door->_tmp->Owner().ActiveSelf()) << "the label goes with the door";
    }
}

TEST_F(PlayerBonusLevelTest, ASwipeLeftReleasedMidMotionDriftsOnToTheLeftClamp) {
    // The door and the finish are hundreds of units away, so neither can interrupt the swipe.
    Build(BonusLevel({Door(TypeBonus::Add, 50, 500.0f)}, 600.0f));
    runner->Active();
    runtime.RunFrames(1);
    eng::Input::InjectPointerDown({540, 960});
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(Position().x, 0.0f) << "the press itself moves nothing";
    eng::Input::InjectPointerMove({520, 960});
    runtime.RunFrames(1);
    eng::Input::InjectPointerUp({520, 960});
    runtime.RunFrames(1);
    float released = Position().x;
    EXPECT_LT(released, 0.0f);
    // At least 3 units must be left before the left limit, or the drift checked next would be cut
    // short by the clamp.
    EXPECT_GT(released, runner->_clampX.x + 3.0f) << "released well before the clamp";

    float last = released;
    for (int frame = 0; frame < 5; ++frame) {
        runtime.RunFrames(1);
        EXPECT_LT(Position().x, last) << "still drifting " << frame << " frames after the release";
        last = Position().x;
    }
    runtime.RunFor(3.0);
    // An exact match shows that the drift ends on the limit itself and does not go past it.
    EXPECT_FLOAT_EQ(Position().x, runner->_clampX.x);
}

TEST_F(PlayerBonusLevelTest, ClimbsOnlyWhileAtOrBelowTheThresholdSoItLevelsOffJustAbove) {
    Build(BonusLevel({Door(TypeBonus::Add, 50, 500.0f)}, 600.0f));
    const float start = Position().y;
    ASSERT_LT(start, runner->_thresoldMoveUp);
    runner->Active();
    runtime.RunFor(0.5);
    EXPECT_NEAR(Position().y, start + 0.5f * runner->_speedMoveUp, 0.15f) << "climbing at its speed";
    runtime.RunFor(3.0);
    // The climb is decided once per frame, so the last step may start at the threshold itself and
    // end one frame's rise above it, at 60 frames a second.
    const float oneFrame = runner->_speedMoveUp / 60.0f;
    float level = Position().y;
    EXPECT_GT(level, runner->_thresoldMoveUp);
    EXPECT_LE(level, runner->_thresoldMoveUp + oneFrame + 1e-4f);
    runtime.RunFor(1.0);
    EXPECT_FLOAT_EQ(Position().y, level);
}

// The doors lie at z 2, 10 and 30 with the finish at 20, so one falls before the run, one within
// it and one after it. Only the middle one may count: 10 stays 10, where the last door would have
// made it 50.
TEST_F(PlayerBonusLevelTest, DoorsBeforeTheRunOrAfterTheFinishCountNothing) {
    Build(BonusLevel({Door(TypeBonus::Add, 50, 2.0f), Door(TypeBonus::Add, 10, 10.0f),
                      Door(TypeBonus::Multiple, 5, 30.0f)},
                     20.0f));
    ASSERT_EQ(doors.size(), 3u);
    Carry(4.0f);
    EXPECT_EQ(round->MoneyCollect(), 0);
    EXPECT_TRUE(doors[0]->Owner().ActiveSelf()) << "a door passed before the run stays up";

    runner->Active();
    ASSERT_TRUE(runtime.RunUntil([this] { return Won(); }, 5.0));
    EXPECT_EQ(round->MoneyCollect(), 10);
    Carry(35.0f);
    EXPECT_EQ(round->MoneyCollect(), 10);
    EXPECT_TRUE(doors[2]->Owner().ActiveSelf()) << "a door passed after the finish stays up";
}

TEST_F(PlayerBonusLevelTest, TheFinishStopsTheRunAtOnceAndWinsTheRound) {
    const float finishZ = 20.0f;
    Build(BonusLevel({Door(TypeBonus::Add, 50, 10.0f)}, finishZ));
    runner->Active();
    ASSERT_TRUE(runtime.RunUntil([this] { return Won(); }, 5.0));
    EXPECT_FALSE(runner->IsActive());
    glm::vec3 stopped = Position();
    // The runner's volume reaches 0.3 m ahead of it and the finish starts 0.5 m before its centre;
    // a frame and a step at most pass before the touch is seen.
    const float touching = finishZ - 0.8f;
    EXPECT_GE(stopped.z, touching - 1e-3f);
    EXPECT_LT(stopped.z, touching + 0.5f);
    runtime.RunFor(1.0);
    // A full second later the position must be exactly the same, so no leftover speed may carry
    // the runner on.
    EXPECT_EQ(Position(), stopped);
    EXPECT_EQ(master->TypeStateGame(), TypeStateGame::GameWin);
}

}  // namespace
