/*
 * Walks the player about a ledge with injected arrow keys and checks the step from walking to
 * falling. Keys feed the joystick, which moves the character while it has ground; once it steps
 * off, the ragdoll takes over and the same stick pushes the falling body instead. WalkingPlayer
 * does the shared start, and each test or case builds its own, so a fall never carries over.
 */
#include "game/player/PlayerFixture.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

// The round has started with the player on a ledge of the given size; the arrow keys feed the joystick.
struct WalkingPlayer : PlayerRound {
    explicit WalkingPlayer(const glm::vec3& ledge) {
        // The joystick and the ledge come before the start of play, so the first active frames
        // already have both input and ground.
        AddJoystick();
        Ledge(ledge);
        scene->RunFrames(1);
        master->StartGame();
        round->Active();
        scene->RunFrames(2);
    }
    void Hold(eng::Key key) { eng::Input::InjectKey(key, true); }
    void Release(eng::Key key) { eng::Input::InjectKey(key, false); }
    float Speed() const { return player->Animator()->GetFloat("Speed"); }
    glm::vec3 Position() const { return player->GetTransform().Position(); }
    bool Fell() const { return player->PlayerMovement()->IsFall(); }
};

TEST(PlayerMovementTest, WalksWhereTheStickPointsAndStopsTheWalkWhenReleased) {
    WalkingPlayer game({10.0f, 1.0f, 10.0f});
    glm::vec3 from = game.Position();
    game.Hold(eng::Key::UpArrow);
    game.scene->RunFor(0.5);
    EXPECT_FLOAT_EQ(game.Speed(), 1.0f);
    // The walk covers 2.5 units a second, so half a second gives 1.25 along z.
    EXPECT_NEAR(game.Position().z - from.z, 2.5f * 0.5f, 0.1f);
    EXPECT_NEAR(game.Position().y, from.y, 0.1f) << "stays on the ledge";

    // Up is let go before right is pressed; with both held the stick would point diagonally and
    // the forward x would be about 0.71, not 1.
    game.Release(eng::Key::UpArrow);
    game.Hold(eng::Key::RightArrow);
    game.scene->RunFor(0.2);
    EXPECT_NEAR(game.player->GetTransform().Forward().x, 1.0f, 1e-3f) << "turned to face the stick";

    game.Release(eng::Key::RightArrow);
    game.scene->RunFrames(2);
    // Taken two frames after the release, so the last step of the walk is not counted as drift.
    glm::vec3 stopped = game.Position();
    EXPECT_FLOAT_EQ(game.Speed(), 0.0f);
    game.scene->RunFor(0.5);
    EXPECT_NEAR(glm::length(game.Position() - stopped), 0.0f, 1e-4f);
    EXPECT_FALSE(game.Fell());
}

TEST(PlayerMovementTest, ACharacterThatNeverLeavesTheLedgeNeverFalls) {
    WalkingPlayer game({10.0f, 1.0f, 10.0f});
    // Each leg is about 2.5 units long and the player starts 5 from every edge, so no leg can
    // reach one.
    for (eng::Key key : {eng::Key::UpArrow, eng::Key::LeftArrow, eng::Key::DownArrow}) {
        game.Hold(key);
        game.scene->RunFor(1.0);
        game.Release(key);
    }
    game.scene->RunFor(5.0);
    EXPECT_FALSE(game.Fell());
    EXPECT_FALSE(game.ragdoll->IsRagdoll());
    // The fall time is stamped when a fall begins, so it still holds its initial 0 here.
    EXPECT_FLOAT_EQ(game.player->TimeFall(), 0.0f);
    EXPECT_TRUE(game.player->CanBeBroken());
}

TEST(PlayerMovementTest, OffTheLedgeTheStickSteersTheRagdollOnlyWhenHeldAndNoBreakRuns) {
    struct Case {
        const char* what;
        bool hold;
        bool breaking;
        bool steers;
    };
    for (const Case& c : {Case{"released", false, false, false}, Case{"held", true, false, true},
                          Case{"held during a break", true, true, false}}) {
        SCOPED_TRACE(c.what);
        // Half a metre of ledge ahead: walking forward steps off it.
        WalkingPlayer game({1.0f, 1.0f, 1.0f});
        game.Hold(eng::Key::UpArrow);
        // At 2.5 units a second the edge is about 0.2 s away, which leaves plenty of room in the 2
        // s limit.
        ASSERT_TRUE(game.scene->RunUntil([&] { return game.Fell(); }, 2.0));
        EXPECT_TRUE(game.ragdoll->IsRagdoll());
        EXPECT_NEAR(game.player->TimeFall(), eng::Time::time(), 0.02);
        // The walking key is let go first, or it would still steer the ragdoll in the released
        // case.
        game.Release(eng::Key::UpArrow);
        game.scene->RunFrames(2);
        // Falling fast in a straight line, so steering acts and nothing else moves the rig sideways.
        game.ragdoll->SetGravity(false);
        // Steering needs ground close below or a fall faster than about 1 unit a second; 5 is well
        // past that, so the stick and the break alone decide the result.
        game.Throw({0.0f, -5.0f, 0.0f});
        if (c.breaking)
            game.round->BreakBone(game.Bone(TypeBone::Skull), glm::vec3(0.0f), glm::vec3(0.0f),
                                  glm::vec3(0.0f));
        if (c.hold) game.Hold(eng::Key::RightArrow);
        game.scene->RunFor(0.3);  // within the first 0.55 s of a break: the ragdoll is not slowed yet

        float vx = game.ragdoll->RootBody()->Velocity().x;
        if (c.steers)
            EXPECT_GT(vx, 2.0f);
        else
            EXPECT_NEAR(vx, 0.0f, 0.3f);
        // The value stays at 1 from the last walking frame, even in the case where the stick is at
        // rest.
        EXPECT_FLOAT_EQ(game.Speed(), 1.0f) << "the walk's animator is left alone while falling";
        // Keys are injected through a static call and not through this case's scene, so they are
        // let go before the next case begins.
        if (c.hold) game.Release(eng::Key::RightArrow);
        game.scene->RunFrames(1);
    }
}

}  // namespace
