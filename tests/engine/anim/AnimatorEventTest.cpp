/*
 * Checks when clip events reach their listeners as an animator is stepped frame by frame. A rig
 * builds a scene with one animated model and a controller holding a looping and a one-shot clip;
 * tests hook counters to event names, run frames, then compare counts. The looping state runs
 * without a Play call, so counting begins at the first frame after the listeners are added.
 */
#include "fixtures/TestScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A one-second loop with "Start" at 0 and "Tick" at 0.5, played by an animator on "Model".
struct EventRig {
    explicit EventRig(eng::RuntimeOptions options = {}) : scene(options) {
        model = scene.Create("Model");
        // The clips move a bone named "Arm" by default, so the model needs a child of that name.
        eng::SceneObject::Create("Arm", &model->GetTransform());
        auto clip = animtest::Held("Loop", 10.0f);
        clip->AddEvent(0.5f, "Tick");
        clip->AddEvent(0.0f, "Start");
        controller->AddState("Loop", clip);
        auto once = animtest::Held("Once", 0.0f, false);
        once->AddEvent(1.0f, "End");
        controller->AddState("Once", once);
        animator = model->AddComponent<eng::Animator>();
        animator->SetController(controller);
    }
    // Without a key the counter's own address serves, so a test can later remove the listener by
    // passing that address.
    void Count(const std::string& name, int& counter, const void* key = nullptr) {
        animator->AddEventListener(name, key ? key : &counter, [&counter] { ++counter; });
    }

    TestScene scene;
    eng::SceneObject* model = nullptr;
    eng::Animator* animator = nullptr;
    std::shared_ptr<eng::AnimatorController> controller = std::make_shared<eng::AnimatorController>();
};

struct CrossingCase {
    double frameTime;
    float timeScale;
    int frames;
};

TEST(AnimatorEventTest, EventsFireOncePerCrossingAcrossWrapsAndTimeScales) {
    const CrossingCase cases[] = {
        {1.0 / 60.0, 1.0f, 200},  // 3.33 s
        {1.0 / 60.0, 3.0f, 100},  // 5 s of clip in 1.67 s
        {0.3, 1.0f, 11},          // frames straddle the wrap
        {0.25, 9.0f, 5},          // 2.25 s asked per frame, cut to what its steps run
        {1.0 / 60.0, 0.0f, 60},   // paused: only the start
    };
    for (const CrossingCase& c : cases) {
        eng::RuntimeOptions options;
        options.frameTime = c.frameTime;
        EventRig rig(options);
        int ticks = 0, starts = 0;
        rig.Count("Tick", ticks);
        rig.Count("Start", starts);
        eng::Time::setTimeScale(c.timeScale);
        double start = rig.scene->GetClock().time();
        rig.scene->RunFrames(c.frames);

        // The game time that passed: a frame is cut to what its physics steps can run.
        double played = rig.scene->GetClock().time() - start + 1e-9;
        // Ticks fall at 0.5, 1.5, 2.5 and so on, hence the half added before flooring: 3.33 s
        // gives floor(3.83) = 3. Starts fall at 0, 1, 2 and 3, which makes 4. The 1e-9 keeps a sum
        // that lands a hair under a whole 5 s from losing its last start.
        int expectedTicks = static_cast<int>(std::floor(played + 0.5));
        int expectedStarts = static_cast<int>(std::floor(played)) + 1;
        std::string label = "frame " + std::to_string(c.frameTime) + " scale " + std::to_string(c.timeScale);
        EXPECT_EQ(ticks, expectedTicks) << label;
        EXPECT_EQ(starts, expectedStarts) << label;
    }
}

TEST(AnimatorEventTest, OneShotEventAtItsEndFiresOnceThoughTheStateGoesOn) {
    EventRig rig;
    int ends = 0;
    rig.Count("End", ends);
    // The event sits exactly at the clip's length, where time stops advancing in a clip that
    // doesn't loop.
    rig.animator->Play("Once");
    rig.scene->RunFrames(200);
    EXPECT_EQ(ends, 1);
}

struct Listener : eng::Component {
    int heard = 0;
};

TEST(AnimatorEventTest, RemovedAndDestroyedListenersAreNotCalled) {
    EventRig rig;
    auto* kept = rig.scene.Create("Kept")->AddComponent<Listener>();
    auto* destroyed = rig.scene.Create("Gone")->AddComponent<Listener>();
    auto* removed = rig.scene.Create("Removed")->AddComponent<Listener>();
    for (Listener* l : {kept, destroyed, removed})
        rig.animator->AddEventListener("Tick", l, [l] { ++l->heard; });
    int plain = 0;
    rig.Count("Tick", plain);

    rig.scene->RunFrames(40);  // the first tick, at 0.5 s
    ASSERT_EQ(kept->heard, 1);
    // From here the destroyed listener's count is not read, since its component may be gone.
    eng::SceneObject::Destroy(&destroyed->Owner());
    rig.animator->RemoveEventListeners(removed);
    rig.animator->RemoveEventListeners(&plain);
    rig.scene->RunFrames(60);

    EXPECT_EQ(kept->heard, 2);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(removed->heard, 1);
}

TEST(AnimatorEventTest, ListenerAddedDuringAnEventHearsOnlyTheNextOne) {
    EventRig rig;
    int late = 0;
    bool added = false;
    rig.animator->AddEventListener("Tick", &added, [&] {
        // This listener stays registered, so without the flag each later tick would add another
        // counter.
        if (added) return;
        added = true;
        rig.Count("Tick", late);
    });
    rig.scene->RunFrames(40);
    EXPECT_EQ(late, 0);
    rig.scene->RunFrames(60);
    EXPECT_EQ(late, 1);
}

}  // namespace
