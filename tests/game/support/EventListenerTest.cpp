/*
 * Checks that listener components subscribe to their channel while enabled on an active object and
 * leave it when disabled, deactivated or destroyed. A raise on the channel reaches the listener,
 * which then runs its own OnEventRaised list. The tests observe this through counters or vectors
 * captured by reference in that list, and through HasSubscribers on the channel.
 */
#include "fixtures/TestScene.h"

#include "game/support/IntEventChannelSO.h"
#include "game/support/IntEventListener.h"
#include "game/support/VoidEventChannelSO.h"
#include "game/support/VoidEventListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using ::testing::ElementsAre;

namespace {

class EventListenerTest : public ::testing::Test {
protected:
    // The list keeps a reference to calls, so the caller's counter has to outlive the last raise
    // or Respond in the test.
    VoidEventListener* MakeVoidListener(VoidEventChannelSO* channel, int& calls) {
        // Authored on an inactive object, so the values are in place before the listener wakes.
        eng::SceneObject* object = scene.Create("Listener");
        object->SetActive(false);
        auto* listener = object->AddComponent<VoidEventListener>();
        listener->OnEventRaised.push_back([&calls] { ++calls; });
        listener->_channel = channel;
        object->SetActive(true);
        return listener;
    }

    TestScene scene;
    // Initialised from scene, so it must stay declared after it.
    VoidEventChannelSO* reload = scene->Assets().Create<VoidEventChannelSO>("Reload");
};

TEST_F(EventListenerTest, VoidListenerReactsOnlyWhileEnabled) {
    int calls = 0;
    VoidEventListener* listener = MakeVoidListener(reload, calls);
    reload->RaiseEvent();
    EXPECT_EQ(calls, 1);

    listener->SetEnabled(false);
    reload->RaiseEvent();
    EXPECT_EQ(calls, 1) << "a disabled listener must not run its list";

    listener->SetEnabled(true);
    reload->RaiseEvent();
    EXPECT_EQ(calls, 2) << "enabled again, it runs its list once per raise";
}

TEST_F(EventListenerTest, VoidListenerOnADeactivatedObjectDoesNotReact) {
    int calls = 0;
    VoidEventListener* listener = MakeVoidListener(reload, calls);
    listener->Owner().SetActive(false);
    reload->RaiseEvent();
    EXPECT_EQ(calls, 0);
    // Switching the object back on must subscribe again, and only once: a count of 2 after the
    // next raise would mean a doubled subscription.
    listener->Owner().SetActive(true);
    reload->RaiseEvent();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventListenerTest, DestroyedListenerLeavesTheChannel) {
    int calls = 0;
    VoidEventListener* listener = MakeVoidListener(reload, calls);
    eng::SceneObject::Destroy(&listener->Owner());
    // The check waits one frame, so the listener need not have left the channel by the time
    // Destroy returns.
    scene->RunFrames(1);
    EXPECT_FALSE(reload->HasSubscribers());
    reload->RaiseEvent();
    EXPECT_EQ(calls, 0);
}

TEST_F(EventListenerTest, ChannelSwappedWhileEnabledIsStillLeftOnDisable) {
    int calls = 0;
    VoidEventListener* listener = MakeVoidListener(reload, calls);
    // The field now names another channel while the subscription is still on reload. Disabling has
    // to leave the channel that was joined, not the one in the field, or reload would keep a
    // subscriber.
    listener->_channel = scene->Assets().Create<VoidEventChannelSO>("Other");
    listener->SetEnabled(false);
    EXPECT_FALSE(reload->HasSubscribers());
}

TEST_F(EventListenerTest, ListenerWithoutChannelIsHarmless) {
    int calls = 0;
    VoidEventListener* listener = MakeVoidListener(nullptr, calls);
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    // The count of 1 comes from this call alone, so waking and enabling without a channel ran
    // nothing.
    listener->Respond();
    EXPECT_EQ(calls, 1) << "Respond still runs the list by hand";
}

TEST_F(EventListenerTest, IntListenerPassesTheValueToEveryEntryInOrder) {
    auto* channel = scene->Assets().Create<IntEventChannelSO>("Score");
    eng::SceneObject* object = scene.Create("Listener");
    object->SetActive(false);
    auto* listener = object->AddComponent<IntEventListener>();
    std::vector<int> got;
    listener->OnEventRaised.AddListener([&got](int32_t v) { got.push_back(v); });
    listener->OnEventRaised.AddListener([&got](int32_t v) { got.push_back(v * 10); });
    listener->_channel = channel;
    object->SetActive(true);

    // The raise of 4 runs both entries, giving 4 and then 40. The raise of 5 finds the listener
    // disabled and adds neither 5 nor 50.
    channel->RaiseEvent(4);
    listener->SetEnabled(false);
    channel->RaiseEvent(5);

    EXPECT_THAT(got, ElementsAre(4, 40));
}

}  // namespace
