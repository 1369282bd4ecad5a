/*
 * Raises each of the five event channel types and checks who gets called. RaiseToThree does the
 * subscribing, raising and clearing for the order and payload test. The other tests subscribe by
 * hand, or not at all, to check HasSubscribers, UnsubscribeAll and a raise with no listeners.
 * Channels are created through the asset registry of the fixture's scene, so each test starts with
 * fresh ones.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "game/support/BoolEventChannelSO.h"
#include "game/support/IntEventChannelSO.h"
#include "game/support/SceneObjectEventChannelSO.h"
#include "game/support/TransformEventChannelSO.h"
#include "game/support/VoidEventChannelSO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Three subscribers record their name and whether they got the raised payload.
template <class Channel, class... Payload>
std::vector<std::string> RaiseToThree(Channel& channel, Payload... payload) {
    std::vector<std::string> calls;
    // Left uninitialised on purpose: subscribers are identified by the address of a key, and its
    // value is not read.
    int keys[3];
    const char* names[3] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i)
        channel.OnEventRaised.Add(&keys[i], [&calls, name = names[i], payload...](Payload... got) {
            // The trailing true makes the fold valid for an empty payload, so the void channel's
            // subscribers count as correct as soon as they are called.
            bool same = ((got == payload) && ... && true);
            calls.push_back(std::string(name) + (same ? "" : " (wrong payload)"));
        });
    channel.RaiseEvent(payload...);
    // The subscribers hold a reference to the local list and are keyed by local addresses, so they
    // must be gone before this returns. It also lets the same channel be passed in twice, as the
    // bool channel is: without it the second raise would still call the first three.
    channel.OnEventRaised.Clear();
    return calls;
}

class EventChannelTest : public ::testing::Test {
protected:
    TestScene scene;
    eng::AssetRegistry& assets = scene->Assets();
};

TEST_F(EventChannelTest, EveryChannelCallsItsSubscribersInOrderWithThePayload) {
    eng::SceneObject* object = scene.Create("Target");
    auto* voidChannel = assets.Create<VoidEventChannelSO>("Void");
    auto* boolChannel = assets.Create<BoolEventChannelSO>("Bool");
    auto* intChannel = assets.Create<IntEventChannelSO>("Int");
    auto* objectChannel = assets.Create<SceneObjectEventChannelSO>("Object");
    auto* transformChannel = assets.Create<TransformEventChannelSO>("Transform");

    EXPECT_THAT(RaiseToThree(*voidChannel), ElementsAre("first", "second", "third"));
    EXPECT_THAT(RaiseToThree(*boolChannel, true), ElementsAre("first", "second", "third"));
    EXPECT_THAT(RaiseToThree(*boolChannel, false), ElementsAre("first", "second", "third"));
    EXPECT_THAT(RaiseToThree(*intChannel, -7), ElementsAre("first", "second", "third"));
    EXPECT_THAT(RaiseToThree(*objectChannel, object), ElementsAre("first", "second", "third"));
    EXPECT_THAT(RaiseToThree(*transformChannel, &object->GetTransform()),
                ElementsAre("first", "second", "third"));
}

TEST_F(EventChannelTest, RaisingAChannelNobodyListensToDoesNothing) {
    auto* voidChannel = assets.Create<VoidEventChannelSO>("Void");
    auto* boolChannel = assets.Create<BoolEventChannelSO>("Bool");
    auto* intChannel = assets.Create<IntEventChannelSO>("Int");
    auto* objectChannel = assets.Create<SceneObjectEventChannelSO>("Object");
    auto* transformChannel = assets.Create<TransformEventChannelSO>("Transform");
    // Cleared after the channels are created, so the empty capture checked below speaks for the
    // raises alone.
    eng::Logger::ClearCapture();

    voidChannel->RaiseEvent();
    boolChannel->RaiseEvent(true);
    intChannel->RaiseEvent(3);
    // Null is a legal payload here: with no subscriber, nothing looks at it.
    objectChannel->RaiseEvent(nullptr);
    transformChannel->RaiseEvent(nullptr);

    EXPECT_TRUE(eng::Logger::Captured().empty());
    EXPECT_FALSE(voidChannel->HasSubscribers());
    EXPECT_FALSE(transformChannel->HasSubscribers());
}

TEST_F(EventChannelTest, HasSubscribersFollowsSubscribing) {
    auto* channel = assets.Create<VoidEventChannelSO>("Void");
    int key = 0;
    channel->OnEventRaised.Add(&key, [] {});
    EXPECT_TRUE(channel->HasSubscribers());
    channel->OnEventRaised.Remove(&key);
    EXPECT_FALSE(channel->HasSubscribers());
}

TEST_F(EventChannelTest, UnsubscribeAllLeavesNoSubscriber) {
    auto* channel = assets.Create<BoolEventChannelSO>("Loading");
    int calls = 0;
    int keys[3];
    // Three separate keys make three subscriptions, so removing just one of them would leave calls
    // above zero after the raise.
    for (int& key : keys) channel->OnEventRaised.Add(&key, [&calls](bool) { ++calls; });

    channel->UnsubscribeAll();
    channel->RaiseEvent(true);

    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(channel->HasSubscribers());
    channel->UnsubscribeAll();  // with none left, still nothing happens
    EXPECT_FALSE(channel->HasSubscribers());
}

}  // namespace
