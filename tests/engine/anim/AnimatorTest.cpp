/*
 * Tests the animator's state machine by the pose it leaves on one bone. The fixture builds a small
 * hierarchy and an empty controller; a test fills in states, parameters and transitions, calls
 * Start to attach the controller and pose the first frame, then changes parameters or calls Play
 * and CrossFade and runs more frames. The clips hold constant angles, so the arm's swing tells
 * which state is showing and how far a blend has gone. Frames last 1/60 s, which is how the frame
 * counts turn into fade times.
 */
#include "fixtures/TestScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using animtest::Held;
using animtest::SwingX;
using eng::AnimatorCondition;

// "Model" > "Body" > "Arm": the animator on Model must find Arm two levels down.
class AnimatorTest : public ::testing::Test {
protected:
    // The controller is not attached here, so that tests can declare its contents first. The arm's
    // height of -0.3 is the rest position that the offset test measures from.
    AnimatorTest() {
        model = scene.Create("Model");
        eng::SceneObject* body = eng::SceneObject::Create("Body", &model->GetTransform());
        arm = &eng::SceneObject::Create("Arm", &body->GetTransform())->GetTransform();
        arm->SetLocalPosition({0.0f, -0.3f, 0.0f});
        animator = model->AddComponent<eng::Animator>();
        controller = std::make_shared<eng::AnimatorController>();
    }
    // States A (arm at 0), B (90) and C (-60), A first so it is the default.
    void AddStates() {
        controller->AddState("A", Held("A", 0.0f));
        controller->AddState("B", Held("B", 90.0f));
        controller->AddState("C", Held("C", -60.0f));
    }
    // Call this after the states and transitions are in place. The single frame enters the default
    // state and writes its pose, so tests begin from a known arm angle.
    void Start() {
        animator->SetController(controller);
        scene->RunFrames(1);
    }

    TestScene scene;
    eng::SceneObject* model = nullptr;
    eng::Transform* arm = nullptr;
    eng::Animator* animator = nullptr;
    std::shared_ptr<eng::AnimatorController> controller;
};

// A row of the condition table. The fail step must leave the animator in A and the pass step must
// move it to B, so a condition that always holds and one that never holds are both caught.
struct ConditionCase {
    const char* name;
    std::function<void(eng::AnimatorController&)> declare;  // the parameter and the condition A->B
    std::function<void(eng::Animator&)> fail;
    std::function<void(eng::Animator&)> pass;
};

TEST_F(AnimatorTest, EachConditionModeTakesItsTransitionOnlyWhenItHolds) {
    using C = eng::AnimatorController;
    using A = eng::Animator;
    const ConditionCase cases[] = {
        {"trigger",
         [](C& c) {
             c.AddTrigger("T");
             c.AddTransition("A", "B").When(AnimatorCondition::Trigger("T"));
         },
         [](A&) {}, [](A& a) { a.SetTrigger("T"); }},
        {"bool equals",
         [](C& c) {
             // Starts as true because the condition wants false; a false default would take the
             // transition during Start, before the fail step ran.
             c.AddBool("On", true);
             c.AddTransition("A", "B").When(AnimatorCondition::BoolEquals("On", false));
         },
         [](A& a) { a.SetBool("On", true); }, [](A& a) { a.SetBool("On", false); }},
        {"int equals",
         [](C& c) {
             c.AddInt("N", 0);
             c.AddTransition("A", "B").When(AnimatorCondition::IntEquals("N", 2));
         },
         [](A& a) { a.SetInteger("N", 3); }, [](A& a) { a.SetInteger("N", 2); }},
        {"int not equal",
         [](C& c) {
             // The default equals the excluded value, which keeps A in place through Start. -1
             // then shows that a negative number counts as different.
             c.AddInt("N", 2);
             c.AddTransition("A", "B").When(AnimatorCondition::IntNotEqual("N", 2));
         },
         [](A& a) { a.SetInteger("N", 2); }, [](A& a) { a.SetInteger("N", -1); }},
        {"float greater",
         [](C& c) {
             // The fail step sets exactly the threshold, 0.1, so the comparison must be strict.
             // The float less case does the same from the other side.
             c.AddFloat("F");
             c.AddTransition("A", "B").When(AnimatorCondition::FloatGreater("F", 0.1f));
         },
         [](A& a) { a.SetFloat("F", 0.1f); }, [](A& a) { a.SetFloat("F", 0.2f); }},
        {"float less",
         [](C& c) {
             // A default of 0 would already be below 0.1 and leave A at once, so this one starts
             // at 1.
             c.AddFloat("F", 1.0f);
             c.AddTransition("A", "B").When(AnimatorCondition::FloatLess("F", 0.1f));
         },
         [](A& a) { a.SetFloat("F", 0.1f); }, [](A& a) { a.SetFloat("F", 0.05f); }},
    };
    for (const ConditionCase& c : cases) {
        // A new controller per case keeps parameters and transitions from leaking into the next.
        // The animator is reused, and attaching the new controller must bring it back to A from
        // the B where the last case ended.
        controller = std::make_shared<eng::AnimatorController>();
        AddStates();
        c.declare(*controller);
        Start();
        c.fail(*animator);
        scene->RunFrames(3);
        EXPECT_EQ(animator->CurrentStateName(), "A") << c.name;
        c.pass(*animator);
        // One frame is enough: with no duration given, the transition is taken and the new pose
        // written in the same frame.
        scene->RunFrames(1);
        EXPECT_EQ(animator->CurrentStateName(), "B") << c.name;
        EXPECT_NEAR(SwingX(*arm), 90.0f, 0.01f) << c.name << ": an instant transition poses the new state";
    }
}

TEST_F(AnimatorTest, TriggerIsUsedUpByOneTransition) {
    AddStates();
    controller->AddTrigger("Go");
    controller->AddTransition("A", "B").When(AnimatorCondition::Trigger("Go"));
    controller->AddTransition("B", "A").When(AnimatorCondition::Trigger("Go"));
    Start();

    animator->SetTrigger("Go");
    animator->SetTrigger("Go");  // setting it twice is still one trigger
    // If the trigger stayed set, the state would flip on each frame: B after odd frames, A after
    // even ones. Five frames alone would still end on B, so the sixth is what tells the two
    // behaviours apart.
    scene->RunFrames(5);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    scene->RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "B") << "a trigger left set would bounce back to A";
    animator->SetTrigger("Go");
    scene->RunFrames(5);
    EXPECT_EQ(animator->CurrentStateName(), "A");
}

TEST_F(AnimatorTest, UnusedTriggerWaitsForItsStateAndResetClearsIt) {
    AddStates();
    controller->AddTrigger("Go");
    // B is the one state that can use the trigger, so setting it in A leaves it pending.
    controller->AddTransition("B", "C").When(AnimatorCondition::Trigger("Go"));
    Start();

    animator->SetTrigger("Go");
    scene->RunFrames(3);
    animator->Play("B");
    scene->RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "C") << "the trigger set in A fires once B can use it";

    // The first trigger was spent on the move to C, so it is set anew and then cleared. Staying in
    // B for three frames proves that nothing was left pending.
    animator->Play("A");
    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    animator->Play("B");
    scene->RunFrames(3);
    EXPECT_EQ(animator->CurrentStateName(), "B");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOutgoingToTheIncomingPose) {
    AddStates();
    controller->AddTrigger("Go");
    controller->AddTransition("A", "B", 0.5f).When(AnimatorCondition::Trigger("Go"));
    Start();

    animator->SetTrigger("Go");
    scene->RunFrames(1);  // the fade starts at weight 0
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_NEAR(SwingX(*arm), 0.0f, 0.01f);

    // 15 of the fade's 30 frames give weight 0.5, and half of the way from 0 to 90 is 45.
    scene->RunFrames(15);  // 0.25 s: half-way
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(SwingX(*arm), 45.0f, 0.5f);
    glm::quat q = arm->LocalRotation();
    EXPECT_NEAR(std::abs(q.y) + std::abs(q.z), 0.0f, 1e-5f) << "a slerp stays on the swing's own axis";

    // 15 + 16 = 31 frames after the one at weight 0, one more than the 30 of the fade, so rounding
    // in the summed frame times cannot leave it unfinished.
    scene->RunFrames(16);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(SwingX(*arm), 90.0f, 0.01f);

    animator->CrossFade("C", 0.3f);  // 90 -> -60 the short way, through 15 half-way
    // 0.3 s is 18 frames, so 9 are half: 90 - 150 / 2 = 15. Unlike the triggered fade above, a
    // direct CrossFade moves on in its first frame; being one frame late would be off by about 8
    // degrees, far beyond the tolerance.
    scene->RunFrames(9);
    EXPECT_NEAR(SwingX(*arm), 15.0f, 0.5f);
}

TEST_F(AnimatorTest, FadeOverAFadeStartsFromThePoseOnScreen) {
    AddStates();
    Start();
    animator->CrossFade("B", 1.0f);
    scene->RunFrames(30);  // half-way: 45
    animator->CrossFade("C", 1.0f);
    // One frame of the new fade moves the arm 105 / 60 = 1.75 degrees from 45 towards -60, inside
    // the tolerance of 3. Starting from either clip's own pose, 0 or 90, would miss it widely.
    scene->RunFrames(1);
    EXPECT_NEAR(SwingX(*arm), 45.0f, 3.0f) << "no jump when a fade is interrupted";
    scene->RunFrames(60);
    EXPECT_NEAR(SwingX(*arm), -60.0f, 0.01f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, PlayJumpsToTheStateAtOnceEvenMidFade) {
    AddStates();
    Start();
    animator->CrossFade("B", 1.0f);
    scene->RunFrames(10);
    animator->Play("C");
    // State and fade flag are checked before any frame runs, since Play changes them inside the
    // call. The bones follow on the next frame.
    EXPECT_EQ(animator->CurrentStateName(), "C");
    EXPECT_FALSE(animator->IsInTransition());
    scene->RunFrames(1);
    EXPECT_NEAR(SwingX(*arm), -60.0f, 0.01f);

    // Half a second in, the one-second clip is near its middle. A restart would drop the time back
    // to about 0, while playing on raises it a little.
    scene->RunFrames(30);
    float before = animator->NormalizedTime();
    animator->Play("C");  // already playing: it goes on rather than restarting
    scene->RunFrames(1);
    EXPECT_GT(animator->NormalizedTime(), before);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheBonesAlone) {
    AddStates();
    controller->AddTrigger("Go");
    controller->AddTransition("A", "B").When(AnimatorCondition::Trigger("Go"));
    Start();

    animator->SetEnabled(false);
    // A turn about Y, which none of the clips make, so any write by the animator would show in the
    // total angle checked below.
    arm->SetLocalRotation(eng::Transform::Euler({0.0f, 30.0f, 0.0f}));
    animator->SetTrigger("Go");  // parameters still take values while off
    // The pending trigger can move A to B but nothing leads out of C, so C is still the state to
    // expect once the animator is back on.
    animator->Play("C");
    scene->RunFrames(5);
    EXPECT_NEAR(glm::degrees(glm::angle(arm->LocalRotation())), 30.0f, 0.01f);

    animator->SetEnabled(true);
    scene->RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "C") << "the state survives the disable";
    EXPECT_NEAR(SwingX(*arm), -60.0f, 0.01f);
}

TEST_F(AnimatorTest, OffsetsMoveBonesFromRestAndLeaveWithTheirClip) {
    // This clip moves the bone and does not turn it. The offset is added to the rest height: -0.3
    // + 0.1 = -0.2.
    auto lifted = std::make_shared<eng::AnimationClip>("Lift", 1.0f, true, std::vector<std::string>{"Arm"},
                                                       [](float, eng::AnimationPose& pose) {
                                                           pose.SetOffset(0, {0.0f, 0.1f, 0.0f});
                                                       });
    controller->AddState("Lift", lifted);
    controller->AddState("Still", Held("Still", 10.0f));
    Start();
    EXPECT_NEAR(arm->LocalPosition().y, -0.2f, 1e-5f);

    // Reading the rest position again from the lifted arm would take -0.2 as rest and give -0.1 on
    // the next frame.
    animator->SetController(controller);  // found again while lifted: the rest stays where it was
    scene->RunFrames(1);
    EXPECT_NEAR(arm->LocalPosition().y, -0.2f, 1e-5f);
    // The new clip sets no offset for the arm, so the arm must return to its rest height instead
    // of keeping the last offset.
    animator->Play("Still");
    scene->RunFrames(1);
    EXPECT_NEAR(arm->LocalPosition().y, -0.3f, 1e-5f);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsAxesOnlyWhenApplied) {
    // The root function gives a position for a clip time, and the object moves by the change
    // between frames. At a wrap the time falls from near 1 back to near 0; without allowing for
    // that, the object would jump back about a metre and the total would not reach 2.5.
    auto walk = Held("Stride", 0.0f, true, 1.0f);
    walk->SetRootMotion([](float t) { return glm::vec3(0.0f, 0.0f, t); });  // 1 m/s forward
    controller->AddState("Stride", walk);
    model->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +X
    Start();

    // Root motion is off by default, so a full second of the clip leaves the object at the origin.
    scene->RunFrames(60);
    EXPECT_NEAR(glm::length(model->GetTransform().Position()), 0.0f, 1e-6f);

    animator->applyRootMotion = true;
    scene->RunFrames(150);  // 2.5 s, across two loop wraps
    glm::vec3 p = model->GetTransform().Position();
    EXPECT_NEAR(p.x, 2.5f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

// All recorders write to one log that the test owns, so the order of calls between different
// states can be checked, not just their number.
struct Recorder : eng::StateMachineBehaviour {
    Recorder(std::string state, std::vector<std::string>& log) : _state(std::move(state)), _log(log) {}
    void OnStateEnter(eng::Animator&) override { _log.push_back("enter " + _state); }
    void OnStateExit(eng::Animator&) override { _log.push_back("exit " + _state); }
    std::string _state;
    std::vector<std::string>& _log;
};

TEST_F(AnimatorTest, BehavioursHearEnterAtOnceAndExitWhenTheFadeOutEnds) {
    std::vector<std::string> log;
    AddStates();
    // Attached after the states exist, since FindState looks them up by name, and before Start, so
    // that entering the default state is heard too.
    for (const char* name : {"A", "B", "C"})
        controller->FindState(name)->behaviours.push_back(std::make_shared<Recorder>(name, log));
    Start();
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));

    // A jump has no overlap: the old state exits before the new one enters, and both happen inside
    // the call, with no frame run.
    animator->Play("B");
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    log.clear();
    animator->CrossFade("C", 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter C"}));
    // The 0.2 s fade takes 12 frames, and the thirteenth makes sure it is over. Until then B still
    // adds to the pose and has not exited.
    scene->RunFrames(13);
    EXPECT_EQ(log, (std::vector<std::string>{"enter C", "exit B"}));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    AddStates();
    controller->AddFloat("Speed", 0.5f);
    Start();
    // Drops whatever was logged during setup, so the counts below cover the loop alone.
    eng::Logger::ClearCapture();

    // Repeating the same calls three times shows that the warnings come once per name and kind of
    // use, not once per call.
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Nope", 1.0f);
        // A name that exists with another type is treated like an unknown one: it warns, and Speed
        // keeps its 0.5.
        animator->SetTrigger("Speed");  // a float, not a trigger
        animator->Play("Nowhere");
        animator->CrossFade("Nowhere", 0.2f);
        EXPECT_EQ(animator->GetInteger("Nope"), 0);
        scene->RunFrames(1);
    }
    // The fragments passed in include the quotes around the name, so a longer name containing the
    // same letters does not match.
    auto count = [](const std::string& fragment) {
        int n = 0;
        for (const eng::LogEntry& e : eng::Logger::Captured())
            n += e.type == eng::LogType::Warning && e.message.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("\"Nope\""), 2) << "once as a float, once as an int";
    EXPECT_EQ(count("\"Speed\""), 1);
    // Play and CrossFade share the one warning for a missing state.
    EXPECT_EQ(count("\"Nowhere\""), 1);
    EXPECT_EQ(animator->CurrentStateName(), "A");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);

    // With no controller at all, every call is a harmless no-op.
    eng::Animator* bare = scene.Create("Bare")->AddComponent<eng::Animator>();
    bare->SetBool("X", true);
    bare->Play("Y");
    scene->RunFrames(2);
    // With no state to name, the result is an empty string, and running frames without a
    // controller must not crash.
    EXPECT_EQ(bare->CurrentStateName(), "");
}

}  // namespace
