/*
 * Checks how a singleton is found, how a second copy gives way and what outlives a scene unload,
 * then how the event lists treat their listeners. Scenes are built by small functions registered
 * with the runtime, and loads, unloads and destruction need frames to run before their result can
 * be read. The events are static and shared by the tests, so listeners are removed under the key
 * they were added with.
 */
#include "game/flow/Singleton.h"
#include "game/flow/EventManager.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

class Manager : public Singleton<Manager> {
public:
    int created = 0;
    void OnCreate() override {
        Singleton::OnCreate();
        // The base handler runs first and settles which instance is registered. A duplicate then
        // sees another instance here and leaves before doing any work, so its count stays 0.
        if (I() != this) return;
        ++created;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // The function runs at load time and reads needDestroy then, so a test sets the flag
        // before calling Load.
        runtime.Scenes().AddToBuild("Managers", [this](eng::Scene& scene) {
            auto* m = scene.CreateObject("Manager")->AddComponent<Manager>();
            m->m_IsNeedDestroy = needDestroy;
        });
        runtime.Scenes().AddToBuild("Empty", [](eng::Scene&) {});
    }
    void Load(const char* name) {
        eng::SceneManager::LoadSceneAsync(name, eng::LoadSceneMode::Additive);
        // The load is asynchronous; without these frames the scene's objects would not be there
        // yet.
        runtime.RunFrames(2);
    }
    eng::Runtime runtime;
    bool needDestroy = false;
};

TEST_F(SingletonTest, AccessorFindsNothingUntilAnInstanceIsLoaded) {
    EXPECT_EQ(Manager::I(), nullptr);
    Load("Empty");
    EXPECT_EQ(Manager::I(), nullptr);
    Load("Managers");
    ASSERT_NE(Manager::I(), nullptr);
    EXPECT_EQ(Manager::I()->created, 1);
}

TEST_F(SingletonTest, SecondCopyDestroysItselfAndTheFirstSurvivesUnload) {
    Load("Managers");
    Manager* first = Manager::I();
    // Unlike the raw pointer, the reference turns false once its object is destroyed, so it can
    // show whether the first instance is still alive.
    eng::Ref<Manager> firstRef(first);
    // Survivors live in a scene of their own, which is why unloading "Managers" later leaves this
    // one alone.
    EXPECT_EQ(first->Owner().GetScene(), &runtime.Scenes().Survivors());

    Load("Managers");
    EXPECT_EQ(Manager::I(), first);
    EXPECT_EQ(runtime.GetWorld().FindAllActive<Manager>().size(), 1u) << "the duplicate's object is gone";
    EXPECT_EQ(first->created, 1) << "the duplicate does no work of its own";

    eng::SceneManager::UnloadSceneAsync("Managers");
    runtime.RunFrames(2);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Manager::I(), first);
}

TEST_F(SingletonTest, NeedDestroyInstanceLivesAndDiesWithItsScene) {
    needDestroy = true;
    Load("Managers");
    eng::Ref<Manager> first(Manager::I());
    ASSERT_TRUE(first);
    eng::SceneManager::UnloadSceneAsync("Managers");
    runtime.RunFrames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(Manager::I(), nullptr);
    Load("Managers");
    ASSERT_NE(Manager::I(), nullptr) << "the new instance answers after a reload";
    EXPECT_NE(Manager::I(), first.Get());
}

TEST_F(SingletonTest, AccessorFindsTheNextInstanceAfterTheRegisteredOneIsDestroyed) {
    Load("Managers");
    Manager* first = Manager::I();
    // A second instance registered by nobody yet: made inactive so its creation handler waits.
    eng::SceneObject* spare = eng::SceneObject::Create("Spare");
    spare->SetActive(false);
    Manager* second = spare->AddComponent<Manager>();
    eng::SceneObject::Destroy(&first->Owner());
    runtime.RunFrames(1);
    EXPECT_EQ(Manager::I(), nullptr) << "the spare is inactive, so nothing is found";
    spare->SetActive(true);
    EXPECT_EQ(Manager::I(), second);
}

TEST_F(SingletonTest, InstanceFoundBeforeItsCreationHandlerIsNotMarkedToSurvive) {
    // Gives the objects created below a scene to belong to; its name is checked at the end.
    Load("Empty");
    eng::SceneObject* object = eng::SceneObject::Create("Early");
    object->SetActive(false);
    Manager* early = object->AddComponent<Manager>();
    object->SetActive(true);  // creation handler runs: it registers itself and survives
    EXPECT_EQ(early->Owner().GetScene(), &runtime.Scenes().Survivors());

    // Now the accessor registers an instance before its handler runs.
    eng::SceneObject::Destroy(object);
    runtime.RunFrames(1);
    // The batch holds creation handlers back until EndBatch, which lets the accessor find and
    // register the instance before its handler has run.
    runtime.GetWorld().BeginBatch();
    eng::SceneObject* late = eng::SceneObject::Create("Late");
    Manager* lateManager = late->AddComponent<Manager>();
    EXPECT_EQ(Manager::I(), lateManager);
    runtime.GetWorld().EndBatch();
    EXPECT_EQ(late->GetScene()->Name(), "Empty") << "the handler found itself registered and did nothing";
    // The derived handler still does its work, since the registered instance is this one; just the
    // move to the survivors is skipped.
    EXPECT_EQ(lateManager->created, 1);
}

// Subscribes under its own address when enabled and removes that key when disabled, so switching
// it off and on does not leave two subscriptions.
class CoinListener : public eng::Component {
public:
    int heard = 0;
    void OnEnable() override {
        EventManager::OnChangeCoin.Add(this, [this] { ++heard; });
    }
    void OnDisable() override { EventManager::OnChangeCoin.Remove(this); }
};

TEST(EventManagerTest, RaisingWithNoListenerDoesNothing) {
    EXPECT_NO_FATAL_FAILURE(EventManager::OnGameEnd.Invoke());
    EXPECT_NO_FATAL_FAILURE(EventManager::ChangeSkinPreview(3));
}

TEST(EventManagerTest, ReenabledListenerHearsEachEventOnce) {
    eng::Runtime runtime;
    runtime.Scenes().AddToBuild("S", [](eng::Scene&) {});
    // Index 0 is the first scene added to the build, here "S".
    runtime.Scenes().Load(0, eng::LoadSceneMode::Single);
    runtime.RunFrames(2);
    CoinListener* listener = eng::SceneObject::Create("L")->AddComponent<CoinListener>();
    listener->SetEnabled(false);
    EventManager::ChangeCoin();
    EXPECT_EQ(listener->heard, 0);
    listener->SetEnabled(true);
    EventManager::ChangeCoin();
    EXPECT_EQ(listener->heard, 1);
}

TEST(EventManagerTest, ListenersRunInOrderAndMayUnsubscribeWhileRaised) {
    std::vector<int> order;
    int a = 0, b = 0, c = 0;  // listener keys: only their addresses matter
    EventManager::OnChangeSkinPreview.Add(&a, [&](int id) { order.push_back(id * 10 + 1); });
    // Changes the list while it is being raised. With id 4 the first listener records 41 and this
    // one 42; 43 is missing because c was removed before its turn, and 99 because the new entry
    // waits for the next raise.
    EventManager::OnChangeSkinPreview.Add(&b, [&](int id) {
        order.push_back(id * 10 + 2);
        EventManager::OnChangeSkinPreview.Remove(&c);  // removed before its turn: not called
        EventManager::OnChangeSkinPreview.Add(&a, [&](int) { order.push_back(99); });  // next raise only
    });
    EventManager::OnChangeSkinPreview.Add(&c, [&](int id) { order.push_back(id * 10 + 3); });
    EventManager::ChangeSkinPreview(4);
    EXPECT_EQ(order, (std::vector<int>{41, 42}));
    // The key a was added twice, so it is removed twice; c is already gone.
    EventManager::OnChangeSkinPreview.Remove(&a);
    EventManager::OnChangeSkinPreview.Remove(&a);
    EventManager::OnChangeSkinPreview.Remove(&b);
    EXPECT_TRUE(EventManager::OnChangeSkinPreview.Empty());
}

}  // namespace
