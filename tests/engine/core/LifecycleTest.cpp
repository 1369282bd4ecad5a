/*
 * Pins down when component callbacks run and when destroyed objects really go. A recording
 * component appends its id and the callback's name to one shared list; tests change the scene, run
 * frames and compare that list with the exact order expected. Creation, enabling and disabling
 * show up at once, while starting waits for a frame and destruction for a frame's end. Since the
 * fixed step is 0.02 s and a frame 1/60 s, the number of frames already run decides whether a
 * fixed callback is expected.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Global so that entries outlive the components that wrote them: destroy callbacks can still be
// read after their object is gone. The fixture clears it before each test.
std::vector<std::string> g_calls;

// Logs each callback as "id.Name", for example "A.Start". The optional hook runs after the update
// is logged, so whatever it triggers appears later in the list than "A.Update".
class Recorder : public eng::Component {
public:
    explicit Recorder(std::string id) : _id(std::move(id)) {}
    std::function<void()> onUpdate;

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedUpdate() override { Note("Fixed"); }
    void OnUpdate() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const char* what) { g_calls.push_back(_id + "." + what); }
    std::string _id;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    TestScene scene;
};

TEST_F(LifecycleTest, CallbacksFollowTheStatedOrder) {
    eng::SceneObject* object = scene.Create("A");
    object->AddComponent<Recorder>("A");
    EXPECT_THAT(g_calls, ElementsAre("A.Create", "A.Enable"));

    g_calls.clear();
    scene->RunFrames(1);  // 1/60 s: no fixed step is due yet
    EXPECT_THAT(g_calls, ElementsAre("A.Start", "A.Update", "A.Late"));

    g_calls.clear();
    scene->RunFrames(1);  // the accumulated 1/30 s holds one 0.02 s step
    EXPECT_THAT(g_calls, ElementsAre("A.Fixed", "A.Update", "A.Late"));

    g_calls.clear();
    eng::SceneObject::Destroy(object);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // Two frames left 1/30 - 0.02 = 0.0133 s over; this frame brings that to 0.03 s, so a step is
    // due. The doomed object still gets a full frame before it is disabled and destroyed.
    scene->RunFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("A.Fixed", "A.Update", "A.Late", "A.Disable", "A.Destroy"));
}

// B is created and enabled inside A's update but gets no update or late update in that frame. On
// the next one it starts after the fixed step and before any update.
TEST_F(LifecycleTest, ObjectsCreatedDuringAnUpdateStartOnTheNextFrame) {
    eng::SceneObject* a = scene.Create("A");
    Recorder* recorder = a->AddComponent<Recorder>("A");
    scene->RunFrames(1);
    recorder->onUpdate = [&] {
        recorder->onUpdate = nullptr;
        scene.Create("B")->AddComponent<Recorder>("B");
    };
    g_calls.clear();
    scene->RunFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("A.Fixed", "A.Update", "B.Create", "B.Enable", "A.Late"));
    g_calls.clear();
    scene->RunFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("A.Fixed", "B.Start", "A.Update", "B.Update", "A.Late", "B.Late"))
        << "B skips the fixed step of the frame it starts in";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    eng::SceneObject* object = scene.Create("A");
    object->SetActive(false);
    // Adding a component to an inactive object defers even its create callback, so the list stays
    // empty through three frames.
    object->AddComponent<Recorder>("A");
    scene->RunFrames(3);
    EXPECT_TRUE(g_calls.empty());

    object->SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("A.Create", "A.Enable"));
    object->SetActive(false);
    object->SetActive(true);
    // Create is not repeated on the second activation; just disable and enable alternate.
    EXPECT_THAT(g_calls, ElementsAre("A.Create", "A.Enable", "A.Disable", "A.Enable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtree) {
    eng::SceneObject* parent = scene.Create("P");
    eng::SceneObject* child = eng::SceneObject::Create("C", &parent->GetTransform());
    child->AddComponent<Recorder>("C");
    scene->RunFrames(1);
    g_calls.clear();
    parent->SetActive(false);
    // The child keeps its own active flag and is off because of its parent.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    // Running a frame shows that the disabled child gets no update, not merely that it was told.
    scene->RunFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("C.Disable"));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    eng::SceneObject* object = scene.Create("A");
    Recorder* recorder = object->AddComponent<Recorder>("A");
    recorder->SetEnabled(false);
    scene->RunFrames(2);
    // Create and enable ran while the component was being added, before it could be disabled. Two
    // frames passed without a start.
    EXPECT_THAT(g_calls, ElementsAre("A.Create", "A.Enable", "A.Disable"));
    g_calls.clear();
    recorder->SetEnabled(true);
    // A fixed step is due in this third frame, yet none is logged: steps run before the component
    // has started.
    scene->RunFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("A.Enable", "A.Start", "A.Update", "A.Late"));
}

// Covers references to an object, a component and a transform. Destroying the parent must clear
// the latter two as well, although they belong to the child.
TEST_F(LifecycleTest, RefReadsNullOnceItsTargetIsDestroyed) {
    eng::SceneObject* parent = scene.Create("P");
    eng::SceneObject* child = eng::SceneObject::Create("C", &parent->GetTransform());
    eng::Ref<eng::SceneObject> parentRef(parent);
    eng::Ref<Recorder> componentRef(child->AddComponent<Recorder>("C"));
    eng::Ref<eng::Transform> transformRef(&child->GetTransform());

    eng::SceneObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    scene->RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(componentRef) << "children and their components go with the parent";
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    eng::SceneObject* object = scene.Create("A");
    eng::Ref<Recorder> ref(object->AddComponent<Recorder>("A"));
    scene->RunFrames(1);
    // Destroying through the component removes it alone. Lookup stops finding it at once, while
    // the reference is checked after the frame that removes it.
    eng::SceneObject::Destroy(ref.Get());
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
    scene->RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object->IsDestroyed());
}

TEST_F(LifecycleTest, DelayedDestroyRunsOnTheGameClock) {
    // Held by reference because a plain pointer could not be asked whether its object still
    // exists.
    eng::Ref<eng::SceneObject> object(scene.Create("A"));
    eng::SceneObject::Destroy(object.Get(), 1.0f);
    scene->RunFor(0.9);
    EXPECT_TRUE(object);
    // 0.9 + 0.2 = 1.1 s, past the delay of 1 s.
    scene->RunFor(0.2);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, ComponentDestroyedInTheFrameItWasMadeNeverStarts) {
    Recorder* a = scene.Create("A")->AddComponent<Recorder>("A");
    scene->RunFrames(1);
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        eng::SceneObject* b = scene.Create("B");
        b->AddComponent<Recorder>("B");
        eng::SceneObject::Destroy(b);
    };
    g_calls.clear();
    // Two frames are needed: B is made in the first and would have started in the second.
    scene->RunFrames(2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "B.Start"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "B.Destroy"), 1);
}

// A's destroy callback asks for B's destruction while the destroyed objects are being processed.
// One frame must clear both, so requests added during that work are still handled by it.
TEST_F(LifecycleTest, DestroyDuringOnDestroyIsHandledInTheSameFlush) {
    class Chain : public eng::Component {
    public:
        eng::Ref<eng::SceneObject> next;
        void OnDestroy() override { eng::SceneObject::Destroy(next.Get()); }
    };
    eng::SceneObject* a = scene.Create("A");
    eng::Ref<eng::SceneObject> b(scene.Create("B"));
    a->AddComponent<Chain>()->next = b;
    eng::SceneObject::Destroy(a);
    scene->RunFrames(1);
    EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    eng::SceneObject* parent = scene.Create("P");
    parent->GetTransform().SetPosition({1, 2, 3});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    eng::SceneObject* child = scene.Create("C");
    child->GetTransform().SetPosition({1, 2, 5});
    // Reparenting rewrites the local pose to keep the world pose. The child is (0, 0, 2) away from
    // its parent in world space; scale 2 halves that and the yaw turns it onto the parent's -X.
    child->GetTransform().SetParent(&parent->GetTransform());

    glm::vec3 world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(world.z, 5, 1e-5);
    glm::vec3 local = child->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, -1, 1e-5) << "2 m along world +Z is 1 m along the parent's -X (yaw 90, scale 2)";
    EXPECT_NEAR(local.z, 0, 1e-5);

    // Angles turned into a rotation and back must come out the same, within rounding.
    glm::vec3 euler = eng::Transform::ToEuler(eng::Transform::Euler({30, 45, 10}));
    EXPECT_NEAR(euler.x, 30, 1e-3);
    EXPECT_NEAR(euler.y, 45, 1e-3);
    EXPECT_NEAR(euler.z, 10, 1e-3);
}

}  // namespace
