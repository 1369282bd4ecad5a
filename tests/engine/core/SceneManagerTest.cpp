/*
 * Steps a runtime frame by frame to check how scenes load, wait for activation, unload and replace
 * one another. The fixture registers four named scenes whose builders count their runs in `built`
 * and add one Marker each, so a test can tell how often a scene was built and which of its objects
 * are alive. Requests go through static SceneManager calls and return an operation. The frames
 * that follow do the work, so a test makes its request, runs frames, then checks.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include "engine/routine/Routine.h"

#include <gtest/gtest.h>
#include <map>

namespace {

class Marker : public eng::Component {
public:
    int id = 0;
};

class SceneManagerTest : public ::testing::Test {
protected:
    // The builders capture `this`, so the fixture must stay in place for as long as a scene can
    // still be built. The captured names point at string literals, which outlive them.
    SceneManagerTest() {
        for (const char* name : {"Init", "Managers", "Gameplay", "Level"})
            runtime.Scenes().AddToBuild(name, [this, name](eng::Scene& scene) {
                // A name not yet in the map starts at 0, so the first build counts as 1. The count
                // goes up before the marker takes it as its id.
                ++built[name];
                scene.CreateObject(std::string(name) + "Root")->AddComponent<Marker>()->id = built[name];
            });
    }
    eng::Runtime runtime;
    // Reading a name with no entry inserts a 0, which is how the activation test sees that no
    // build has happened.
    std::map<std::string, int> built;
};

TEST_F(SceneManagerTest, AdditiveLoadCompletesOnALaterFrame) {
    eng::AsyncOperationPtr op = eng::SceneManager::LoadSceneAsync("Managers", eng::LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Stays at -1 if the callback never runs, so a missed completion can't pass for a frame
    // number.
    int completedAtFrame = -1;
    op->OnCompleted(
        [&](eng::AsyncOperation&) { completedAtFrame = static_cast<int>(eng::Time::frameCount()); });
    EXPECT_FALSE(op->IsDone());
    runtime.RunFrames(1);
    // Loading takes two frames: the first brings progress to 0.9, the second activates the scene
    // and completes the operation.
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    runtime.RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completedAtFrame, 2);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->Name(), "Managers") << "the first scene becomes active";
}

TEST_F(SceneManagerTest, ActivationHoldKeepsTheSceneUnbuiltAtNinetyPercent) {
    auto op = eng::SceneManager::LoadSceneAsync("Level", eng::LoadSceneMode::Additive);
    // The hold has to be set before frames run, since a load without it is done after two.
    op->SetAllowSceneActivation(false);
    runtime.RunFrames(10);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(built["Level"], 0);
    op->SetAllowSceneActivation(true);
    // One frame is enough here because the loading part finished during the hold.
    runtime.RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(built["Level"], 1);
}

TEST_F(SceneManagerTest, ParallelLoadsThenUnloadLeaveOnlyTheSurvivors) {
    eng::SceneManager::LoadSceneAsync("Managers", eng::LoadSceneMode::Additive);
    runtime.RunFrames(2);
    Marker* manager = runtime.GetWorld().FindFirstActive<Marker>();
    ASSERT_TRUE(manager);
    eng::SceneManager::MarkSurvive(manager->Owner());
    // The Ref tests false once its object is destroyed, so it can be checked after the unload
    // where the raw pointer could not.
    eng::Ref<Marker> managerRef(manager);

    auto gameplay = eng::SceneManager::LoadSceneAsync("Gameplay", eng::LoadSceneMode::Additive);
    auto level = eng::SceneManager::LoadSceneAsync("Level", eng::LoadSceneMode::Additive);
    runtime.RunFrames(2);
    ASSERT_TRUE(gameplay->IsDone() && level->IsDone());
    EXPECT_EQ(eng::SceneManager::SceneCount(), 3);
    // Counts on the list being in creation order: Level was requested last, so its marker is at
    // the back.
    eng::Ref<Marker> levelMarker(runtime.GetWorld().FindAllActive<Marker>().back());

    auto unload = eng::SceneManager::UnloadSceneAsync("Level");
    eng::SceneManager::UnloadSceneAsync("Gameplay");
    eng::SceneManager::UnloadSceneAsync("Managers");
    runtime.RunFrames(2);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(levelMarker);
    EXPECT_TRUE(managerRef) << "a surviving object outlives the unload of the scene it came from";
    // The surviving manager is still alive here, yet it keeps no scene in the count.
    EXPECT_EQ(eng::SceneManager::SceneCount(), 0);

    eng::SceneManager::LoadSceneAsync("Level", eng::LoadSceneMode::Additive);
    runtime.RunFrames(2);
    EXPECT_EQ(built["Level"], 2) << "a reload builds the scene afresh";
}

TEST_F(SceneManagerTest, SingleLoadReplacesTheLoadedScenes) {
    eng::SceneManager::LoadSceneAsync("Gameplay", eng::LoadSceneMode::Additive);
    runtime.RunFrames(2);
    eng::SceneManager::LoadSceneAsync("Level", eng::LoadSceneMode::Single);
    runtime.RunFrames(2);
    ASSERT_EQ(eng::SceneManager::SceneCount(), 1);
    EXPECT_EQ(eng::SceneManager::GetSceneAt(0)->Name(), "Level");
}

TEST_F(SceneManagerTest, ObjectsOfAScenesAllExistBeforeAnyWakes) {
    // Finder is created ahead of the marker, so if objects woke as they were created, its OnCreate
    // would find none.
    class Finder : public eng::Component {
    public:
        bool foundOther = false;
        void OnCreate() override { foundOther = Owner().GetWorld().FindFirstActive<Marker>() != nullptr; }
    };
    runtime.Scenes().AddToBuild("Pair", [](eng::Scene& scene) {
        scene.CreateObject("Finder")->AddComponent<Finder>();
        scene.CreateObject("Marker")->AddComponent<Marker>();
    });
    eng::SceneManager::LoadSceneAsync("Pair", eng::LoadSceneMode::Additive);
    runtime.RunFrames(2);
    Finder* finder = runtime.GetWorld().FindFirstActive<Finder>();
    ASSERT_TRUE(finder);
    EXPECT_TRUE(finder->foundOther);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithAnError) {
    EXPECT_FALSE(eng::SceneManager::LoadSceneAsync("Nowhere"));
    EXPECT_FALSE(eng::SceneManager::LoadSceneAsync(42));
    // Level is registered but not loaded, so there is nothing to unload.
    EXPECT_FALSE(eng::SceneManager::UnloadSceneAsync("Level"));
}

TEST_F(SceneManagerTest, RoutineCanAwaitALoad) {
    class Loader : public eng::Component {
    public:
        bool loaded = false;
        eng::Routine Load() {
            co_await eng::SceneManager::LoadSceneAsync("Level", eng::LoadSceneMode::Additive);
            loaded = true;
        }
    };
    // The first loaded scene becomes active, which gives the Loader object a scene to be created
    // in.
    eng::SceneManager::LoadSceneAsync("Managers", eng::LoadSceneMode::Additive);
    runtime.RunFrames(2);
    Loader* loader = eng::SceneObject::Create("Loader")->AddComponent<Loader>();
    loader->StartRoutine(loader->Load());
    runtime.RunFrames(2);
    EXPECT_FALSE(loader->loaded)
        << "the load completes at the end of frame 2, the routine resumes in frame 3";
    runtime.RunFrames(1);
    EXPECT_TRUE(loader->loaded);
}

}  // namespace
