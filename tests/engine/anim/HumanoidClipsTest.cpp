/*
 * Drives the humanoid clips through a real Animator on a small bone rig and checks what comes out:
 * state names, footstep events and bone rotations. The fixture tests set controller parameters,
 * advance the scene by a fixed time and then read the state, so each expectation depends on the
 * parameters and state left by the lines before it. The clip table test skips the Animator and
 * samples each clip directly. The last test builds its own one-bone object for the controller that
 * plays a single clip on a trigger.
 */
#include "fixtures/TestScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using eng::HumanoidClips;

// The shared humanoid rig: bones with their rest offsets under "Model".
class HumanoidClipsTest : public ::testing::Test {
protected:
    HumanoidClipsTest() {
        model = scene.Create("Model");
        struct Spec {
            const char* name;
            const char* parent;
            glm::vec3 position;
        };
        // Parents must come before their children, because the loop below looks each parent up
        // with bones.at, which throws when the name is not there yet. The eleven names are also
        // the number of bones the clip table test expects in each pose.
        const Spec specs[] = {
            {"Hips", nullptr, {0, 0.95f, 0}},
            {"Spine", "Hips", {0, 0.25f, 0}},
            {"Head", "Spine", {0, 0.35f, 0}},
            {"UpperArm_L", "Spine", {-0.22f, 0.2f, 0}},
            {"LowerArm_L", "UpperArm_L", {0, -0.3f, 0}},
            {"UpperArm_R", "Spine", {0.22f, 0.2f, 0}},
            {"LowerArm_R", "UpperArm_R", {0, -0.3f, 0}},
            {"UpperLeg_L", "Hips", {-0.1f, -0.05f, 0}},
            {"LowerLeg_L", "UpperLeg_L", {0, -0.45f, 0}},
            {"UpperLeg_R", "Hips", {0.1f, -0.05f, 0}},
            {"LowerLeg_R", "UpperLeg_R", {0, -0.45f, 0}},
        };
        for (const Spec& s : specs) {
            eng::Transform* parent = s.parent ? bones.at(s.parent) : &model->GetTransform();
            eng::Transform& t = eng::SceneObject::Create(s.name, parent)->GetTransform();
            t.SetLocalPosition(s.position);
            bones[s.name] = &t;
        }
        animator = model->AddComponent<eng::Animator>();
        animator->SetController(HumanoidClips::MakeController());
    }
    // How far ahead (+Z, the character's forward) a hanging limb's tip points: -1..1.
    float Ahead(const std::string& bone) const {
        // Uses the world rotation, so a swing of the parents counts too. A limb hanging straight
        // down gives 0; one turned by -20 degrees about X gives sin 20° = 0.34, which passes the
        // 0.3 limit used for a stride.
        return (bones.at(bone)->Rotation() * glm::vec3(0, -1, 0)).z;
    }

    // GoogleTest builds a new fixture for each test, so poses and parameters do not carry over.
    // The members below are plain pointers that the fixture never deletes.
    TestScene scene;
    eng::SceneObject* model = nullptr;
    eng::Animator* animator = nullptr;
    std::map<std::string, eng::Transform*> bones;
};

TEST_F(HumanoidClipsTest, WalkStepsTwicePerCycleWithLegsAndArmsInOpposition) {
    struct Step {
        double time;
        float legL, legR, armL, armR;
    };
    std::vector<Step> steps;
    animator->AddEventListener("FootStep", &steps, [&] {
        // The limbs are read inside the callback, so each Step holds the pose at the moment the
        // event arrives, not the pose at the end of the run.
        steps.push_back({eng::Time::time(), Ahead("UpperLeg_L"), Ahead("UpperLeg_R"), Ahead("UpperArm_L"),
                         Ahead("UpperArm_R")});
    });
    animator->SetFloat("Speed", 1.0f);
    // Twenty steps 0.45 s apart span 19 × 0.45 = 8.55 s, so the 9.1 s run leaves 0.55 s to share
    // between the lead-in before the first step and the tail after the last.
    scene->RunFor(0.9 * 10 + 0.1);  // ten cycles
    ASSERT_EQ(animator->CurrentStateName(), "Walk");
    ASSERT_EQ(steps.size(), 20u);

    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (i > 0) {
            // Events arrive on frames, so a gap of 27 frames can come out a frame longer or
            // shorter; one and a half frames (0.025 s) allows for that but not for a missed step.
            EXPECT_NEAR(s.time - steps[i - 1].time, 0.45, 1.5 / 60.0) << "step " << i;
        }
        // Steps alternate feet: the landing foot is the one ahead, and each arm swings against
        // the leg on its own side.
        bool leftLands = i % 2 == 0;
        float ahead = leftLands ? s.legL : s.legR, behind = leftLands ? s.legR : s.legL;
        EXPECT_GT(ahead, 0.3f) << "step " << i;
        EXPECT_LT(behind, -0.3f) << "step " << i;
        // A negative product means that arm and leg point to opposite sides of the vertical. A
        // limb hanging still gives 0 and fails as well.
        EXPECT_LT(s.armL * s.legL, 0.0f) << "step " << i;
        EXPECT_LT(s.armR * s.legR, 0.0f) << "step " << i;
    }
}

TEST_F(HumanoidClipsTest, ControllerFollowsTheGameParameters) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Each call runs on from where the last one stopped, so the times below add up rather than
    // starting from zero.
    auto after = [&](double seconds) {
        scene->RunFor(seconds);
        return animator->CurrentStateName();
    };
    animator->SetFloat("Speed", 1.0f);
    EXPECT_EQ(after(0.1), "Walk");
    animator->SetFloat("Speed", 0.0f);
    EXPECT_EQ(after(0.1), "Idle");

    animator->SetTrigger("Jump");
    EXPECT_EQ(after(0.5), "Jump");
    // Nothing is set between the two checks: the jump must still be current after 0.5 s and have
    // ended by itself by 1.1 s.
    EXPECT_EQ(after(0.6), "Idle") << "a jump lands back in Idle";

    // The 7 pins down what an out-of-range variant does: it falls back to the first cheer.
    // Wrapping round would give 7 % 3 = 1, which is Cheer2.
    const std::pair<int, const char*> cheers[] = {{0, "Cheer1"}, {1, "Cheer2"}, {2, "Cheer3"}, {7, "Cheer1"}};
    for (const auto& [variant, state] : cheers) {
        animator->SetInteger("RandomInt", variant);
        animator->SetTrigger("Cheer");
        EXPECT_EQ(after(0.1), state) << "RandomInt " << variant;
        EXPECT_EQ(after(2.0), "Idle") << state;
    }

    // Scared is triggered while Dance is still looping, so this also checks that one loop can be
    // left straight for another.
    for (const char* trigger : {"Dance", "Scared"}) {
        animator->SetTrigger(trigger);
        EXPECT_EQ(after(0.1), trigger);
        EXPECT_EQ(after(3.0), trigger) << "loops until told otherwise";
    }

    animator->SetBool("IsFalling", true);
    EXPECT_EQ(after(0.1), "Falling");
    EXPECT_EQ(after(2.0), "Falling");
    EXPECT_FALSE(animator->IsInTransition()) << "a steady condition does not restart its state";

    animator->SetBool("IsFalling", false);
    // IsFalling is false here, so only Play can have brought the state about, and it must hold for
    // two seconds without the flag.
    animator->Play("Idle");
    animator->Play("Falling");  // how the game knocks a standing character over
    EXPECT_EQ(after(2.0), "Falling");
}

TEST(HumanoidClipTable, ClipsAreFiniteMoveTheRigAndJoinTheirNeighbours) {
    const std::pair<const char*, HumanoidClips::Clip> clips[] = {
        {"Idle", HumanoidClips::Idle()},       {"Walk", HumanoidClips::Walk()},
        {"Falling", HumanoidClips::Falling()}, {"LookDown", HumanoidClips::LookDown()},
        {"Dance", HumanoidClips::Dance()},     {"Scared", HumanoidClips::Scared()},
        {"Cheer1", HumanoidClips::Cheer(0)},   {"Cheer2", HumanoidClips::Cheer(1)},
        {"Cheer3", HumanoidClips::Cheer(2)},   {"Jump", HumanoidClips::Jump()},
    };
    for (const auto& [name, clip] : clips) {
        eng::AnimationPose pose, start, end;
        float widest = 0.0f;
        for (int i = 0; i <= 100; ++i) {
            // Both ends are included, so time 0 and the full length are sampled too. The same pose
            // is reused throughout, so the count of 11 also shows that sampling does not pile up
            // entries.
            clip->Sample(clip->Length() * i / 100.0, pose);
            ASSERT_EQ(pose.Count(), 11) << name;
            for (int b = 0; b < pose.Count(); ++b) {
                const eng::BonePose& bone = pose[b];
                // A rotation must be a unit quaternion. A NaN fails this comparison and the next,
                // which is how non-finite output is caught.
                ASSERT_NEAR(glm::length(bone.rotation), 1.0f, 1e-4f) << name << " " << bone.bone;
                ASSERT_LT(glm::length(bone.offset), 0.5f) << name << " " << bone.bone;
                widest = std::max(widest, glm::degrees(glm::angle(bone.rotation)));
            }
        }
        EXPECT_GT(widest, 5.0f) << name << " barely moves";

        // A loop's end meets its start; a one-shot starts and ends at rest, so fades in and out
        // of it are smooth.
        clip->Sample(0.0, start);
        // A loop is sampled just short of its end, so that a wrap to time 0 could not make the
        // test compare the start with itself.
        clip->Sample(clip->Loop() ? clip->Length() - 1e-4 : clip->Length(), end);
        for (int b = 0; b < start.Count(); ++b) {
            if (clip->Loop()) {
                // q and -q are the same rotation, hence the absolute value. The dot product is the
                // cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
                EXPECT_GT(std::abs(glm::dot(start[b].rotation, end[b].rotation)), 0.9999f)
                    << name << " " << start[b].bone;
            } else {
                EXPECT_LT(glm::degrees(glm::angle(start[b].rotation)), 0.5f) << name << " " << start[b].bone;
                EXPECT_LT(glm::degrees(glm::angle(end[b].rotation)), 0.5f) << name << " " << end[b].bone;
                EXPECT_LT(glm::length(end[b].offset), 1e-3f) << name << " " << end[b].bone;
            }
        }
    }
}

TEST(HumanoidTriggerController, TriggerPlaysTheClipOnceThenRests) {
    TestScene scene;
    eng::SceneObject* mattress = scene.Create("Mattress");
    eng::Transform& pad = eng::SceneObject::Create("Pad", &mattress->GetTransform())->GetTransform();
    auto squash = std::make_shared<eng::AnimationClip>(
        "Squash", 0.5f, false, std::vector<std::string>{"Pad"}, [](float t, eng::AnimationPose& pose) {
            // Index 0 is "Pad", the only name in the bone list. The tilt grows with t and is not
            // back at zero when the clip ends, so the level pad checked at the end must come from
            // the return to Idle.
            pose.SetRotation(0, eng::Transform::Euler({40.0f * t, 0, 0}));
        });
    auto* animator = mattress->AddComponent<eng::Animator>();
    animator->SetController(HumanoidClips::MakeTriggerController("Jump", squash));
    scene->RunFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetTrigger("Jump");
    scene->RunFor(0.3);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_GT(glm::degrees(glm::angle(pad.LocalRotation())), 5.0f);
    scene->RunFor(0.5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The state is already Idle by now; the extra time lets the pad settle before its rotation is
    // compared with rest.
    scene->RunFor(0.2);
    EXPECT_LT(glm::degrees(glm::angle(pad.LocalRotation())), 1e-3f);
}

}  // namespace
