/*
 * Plays a round through bone breaks and the final landing, sampling its state at chosen game times
 * to pin down when each wait ends. SetUp brings the round into play with the player on a ledge; a
 * test then stores the current time in start, reports a break or ends the round, and moves on with
 * RunUntil. Times count from start, so it has to be stored before the event, and checks can only
 * go forward. Most waits are checked just before and just after they should end.
 */
#include "game/player/PlayerFixture.h"

#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A round in play with the player standing on its ledge; breaks are reported as its bones would.
class PlayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ledge has to be there before play starts: the last assert below needs ground under
        // the player's feet.
        round.Ledge({6.0f, 1.0f, 6.0f});
        round.scene->RunFrames(1);
        round.master->StartGame();
        round.round->Active();
        round.scene->RunFrames(2);
        ASSERT_EQ(round.master->TypeStateGame(), TypeStateGame::Playing);
        ASSERT_TRUE(round.player->CanBeBroken());
        ASSERT_FALSE(round.player->PlayerMovement()->IsFall()) << "standing on the ledge";
    }
    void Break(TypeBone type) {
        // The report goes straight to the round without a collision, so a test chooses the exact
        // moment of a break and the player need not fall for it.
        round.round->BreakBone(round.Bone(type), glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, glm::vec3(0.0f));
    }
    // What a bone's contact does before it reports: the player is let go and taken back at once.
    void BreakOnContact(TypeBone type) {
        round.player->DeActive();
        round.player->ActiveBouncee();
        Break(type);
    }
    void RunUntil(double sinceStart) { round.RunUntilGameTime(start + sinceStart); }
    // The fallback of -1 differs from both a cracked bone (above 0) and a restored one (exactly
    // 0), so a material without the property fails the checks for 0.
    float Fill(TypeBone type) { return round.Bone(type)._renders[0]->GetMaterial().GetFloat("_Fill", -1.0f); }
    bool XRayOn() { return round.CameraOn(round.cameras->XRayCam()); }
    bool MainOn() { return round.CameraOn(round.cameras->MainCam()); }

    PlayerRound round;
    double start = 0.0;
};

TEST_F(PlayerControllerTest, BreakSequenceRunsItsWaitsInSlowMotionUnderTheXRayCamera) {
    struct Checkpoint {
        double at;  // game time since the break
        float timeScale;
        bool xRay;      // the X-ray virtual camera on, the main one off
        bool drifting;  // the ragdoll almost frozen, without gravity
        bool cracked;   // the bone's X-ray mesh shows the crack
        bool canBeBroken;
    };
    start = eng::Time::time();
    Break(TypeBone::Skull);
    EXPECT_EQ(round.Breaks(TypeBone::Skull), 1);
    EXPECT_EQ(round.cameras->XRayCam()->follow.Get(), round.Bone(TypeBone::Skull).GetBoneTransform());
    EXPECT_EQ(round.cameras->XRayCam()->lookAt.Get(), round.Bone(TypeBone::Skull).GetBoneTransform());

    // clang-format off
    const Checkpoint checkpoints[] = {
        {0.00, 1.0f, true,  false, false, false},
        {0.50, 1.0f, true,  false, false, false},
        {0.60, 1.0f, true,  true,  false, false},
        {1.00, 0.7f, true,  true,  false, false},
        {2.00, 0.7f, true,  true,  true,  false},
        {2.40, 0.7f, true,  true,  true,  false},
        {2.50, 1.0f, false, false, false, false},
        {2.90, 1.0f, false, false, false, false},
        {3.00, 1.0f, false, false, false, true},
    };
    // clang-format on
    std::vector<double> realTimes;
    // The rows must stay in rising order, since RunUntil cannot go back. Neighbouring rows bracket
    // the switches: the drift begins between 0.50 and 0.60, camera, drift and crack end together
    // between 2.40 and 2.50, and the player is breakable again between 2.90 and 3.00.
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.at);
        RunUntil(c.at);
        // Waits follow game time, so slow motion shows only against real time. Entries 3 and 5
        // belong to the rows at 1.00 and 2.40.
        realTimes.push_back(eng::Time::unscaledTime());
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.timeScale);
        EXPECT_EQ(XRayOn(), c.xRay);
        EXPECT_EQ(MainOn(), !c.xRay);
        EXPECT_EQ(round.ragdoll->IsForceToStop, c.drifting);
        EXPECT_EQ(round.ragdoll->RootBody()->useGravity, !c.drifting);
        EXPECT_EQ(Fill(TypeBone::Skull) > 0.0f, c.cracked);
        EXPECT_EQ(round.player->CanBeBroken(), c.canBeBroken);
    }
    // From 1.0 to 2.4 s of game time at 0.7: the slow part stretches 1.5 s over about 2.14 s.
    EXPECT_NEAR(realTimes[5] - realTimes[3], 1.4 / 0.7, 0.03);
    EXPECT_EQ(round.round->GetGameScore(), 1);
}

TEST_F(PlayerControllerTest, ABreakInTheFirstMomentsOfAnotherRunsItsOwnSequenceAlongside) {
    start = eng::Time::time();
    Break(TypeBone::Skull);
    RunUntil(0.3);
    // This sequence runs 0.3 s behind the first, so its bone should be restored between 2.70 and
    // 2.80 instead of between 2.40 and 2.50.
    BreakOnContact(TypeBone::Hand_Left_1);
    EXPECT_EQ(round.round->GetGameScore(), 2);
    EXPECT_EQ(round.round->MoneyCollect(),
              PlayerRound::Coins(TypeBone::Skull) + PlayerRound::Coins(TypeBone::Hand_Left_1));
    // The X-ray camera belongs to the latest break, even though the first sequence is still
    // running.
    EXPECT_EQ(round.cameras->XRayCam()->follow.Get(), round.Bone(TypeBone::Hand_Left_1).GetBoneTransform());
    EXPECT_FALSE(round.player->CanBeBroken());

    RunUntil(2.0);
    EXPECT_GT(Fill(TypeBone::Skull), 0.0f);
    EXPECT_GT(Fill(TypeBone::Hand_Left_1), 0.0f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.7f);

    // The first sequence has ended and restored everything; the second one is still cracking its bone.
    RunUntil(2.6);
    EXPECT_FLOAT_EQ(Fill(TypeBone::Skull), 0.0f);
    EXPECT_GT(Fill(TypeBone::Hand_Left_1), 0.0f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(MainOn());

    // By now both bones are restored, but the first sequence's last wait ends only at about 2.95.
    // The second's would last until about 3.25, so being breakable at 3.0 shows that the first one
    // to finish frees the player.
    RunUntil(2.85);
    EXPECT_FLOAT_EQ(Fill(TypeBone::Hand_Left_1), 0.0f);
    EXPECT_TRUE(MainOn());
    EXPECT_FALSE(XRayOn());
    EXPECT_FALSE(round.ragdoll->IsForceToStop);
    EXPECT_FALSE(round.player->CanBeBroken());
    RunUntil(3.0);
    EXPECT_TRUE(round.player->CanBeBroken()) << "the first sequence's last wait";
}

TEST_F(PlayerControllerTest, ReachingTheBottomDuringABreakWinsOnlyAfterTheSequenceAndTheLanding) {
    start = eng::Time::time();
    Break(TypeBone::Ribs);
    RunUntil(0.2);
    // Walking stops at once, but the landing itself has to wait for the running break.
    round.round->EndGame();
    EXPECT_FALSE(round.player->PlayerMovement()->IsActive());

    RunUntil(2.9);
    EXPECT_FALSE(round.player->IsEndGame()) << "the landing waits for the sequence";
    RunUntil(3.0);
    EXPECT_TRUE(round.player->IsEndGame());
    // The sequence is free at 2.95 s; then 1 s and 3.5 s more.
    RunUntil(7.35);
    EXPECT_EQ(round.master->TypeStateGame(), TypeStateGame::Playing);
    // 2.95 + 1 + 3.5 = 7.45 s, so the checks at 7.35 and 7.55 stand 0.1 s either side of the win.
    RunUntil(7.55);
    EXPECT_EQ(round.master->TypeStateGame(), TypeStateGame::GameWin);
}

TEST_F(PlayerControllerTest, ABreakAfterTheLandingStoppedTheRagdollCountsButStartsNoSequence) {
    start = eng::Time::time();
    round.round->EndGame();
    RunUntil(0.6);
    ASSERT_TRUE(round.player->IsEndGame());
    // The count and the coins are booked even now; only the camera, the slow motion and the block
    // on further breaks are left out.
    Break(TypeBone::Pelvic);
    EXPECT_EQ(round.Breaks(TypeBone::Pelvic), 1);
    EXPECT_EQ(round.round->MoneyCollect(), PlayerRound::Coins(TypeBone::Pelvic));
    // These are 0.1, 1.1 and 2.4 s after the break at 0.6. A sequence would show its camera at the
    // first and a time scale of 0.7 at the second.
    for (double at : {0.7, 1.7, 3.0}) {
        SCOPED_TRACE(at);
        RunUntil(at);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FALSE(XRayOn());
        EXPECT_TRUE(round.player->CanBeBroken());
    }
    RunUntil(4.9);
    EXPECT_EQ(round.master->TypeStateGame(), TypeStateGame::Playing);
    RunUntil(5.1);
    EXPECT_EQ(round.master->TypeStateGame(), TypeStateGame::GameWin)
        << "0.5 s + 1 s + 3.5 s after the landing began";
}

}  // namespace
