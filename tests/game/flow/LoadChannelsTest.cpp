/*
 * Raises the load, fade and loading-screen channels by hand and checks what their listeners do.
 * Two tests listen with a lambda to see the exact arguments; the other two put the real manager in
 * a scene. A manager is disabled, given its channel and enabled again, because enabling is when it
 * begins to listen.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/FadeChannelSO.h"
#include "game/flow/FadeManager.h"
#include "game/flow/LoadEventChannelSO.h"
#include "game/flow/LoadingScreenManager.h"
#include "game/support/BoolEventChannelSO.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadChannelsTest, LoadRequestNobodyHearsIsWarnedAbout) {
    LoadEventChannelSO channel;
    eng::Logger::ClearCapture();
    channel.RaiseEvent(nullptr, true);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning,
                                      "A Scene loading was requested, but nobody picked it up."));

    int heard = 0;
    // Adds 1 for a true flag and 10 for a false one, so a total of 1 proves a single call with the
    // flag intact. The variable's address serves as the listener's key.
    channel.OnLoadingRequested.Add(&heard, [&](GameSceneSO*, bool show) { heard += show ? 1 : 10; });
    channel.RaiseEvent(nullptr, true);
    EXPECT_EQ(heard, 1);
}

TEST(LoadChannelsTest, FadeInWithoutAColourCoversWithOpaqueBlack) {
    FadeChannelSO channel;
    EXPECT_NO_FATAL_FAILURE(channel.FadeIn(0.5f)) << "nobody listening: nothing happens";
    std::vector<std::tuple<bool, float, glm::vec4>> calls;
    channel.OnEventRaised.Add(&calls, [&](bool in, float d, glm::vec4 c) { calls.emplace_back(in, d, c); });
    channel.FadeIn(0.5f);
    channel.FadeIn(0.25f, {1, 0, 0, 1});
    channel.FadeOut(0.5f);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], std::make_tuple(true, 0.5f, glm::vec4(0, 0, 0, 1)));
    EXPECT_EQ(calls[1], std::make_tuple(true, 0.25f, glm::vec4(1, 0, 0, 1)));
    // Without a colour, a fade out passes all zeros, clear rather than the opaque black of a fade
    // in.
    EXPECT_EQ(calls[2], std::make_tuple(false, 0.5f, glm::vec4(0)));
}

TEST(LoadChannelsTest, LoadingScreenFollowsItsChannelOnlyWhileEnabled) {
    BoolEventChannelSO channel;
    TestScene scene;
    eng::SceneObject* screen = scene.Create("Loading");
    // Starts hidden, so the first raise has a visible change to make.
    screen->SetActive(false);
    auto* manager = scene.Create("LoadingScreenManager")->AddComponent<LoadingScreenManager>();
    manager->SetEnabled(false);
    manager->_ToggleLoadingScreen = &channel;
    manager->loadingInterface = screen;
    manager->SetEnabled(true);
    channel.RaiseEvent(true);
    EXPECT_TRUE(screen->ActiveSelf());
    channel.RaiseEvent(false);
    EXPECT_FALSE(screen->ActiveSelf());
    manager->SetEnabled(false);
    // The screen was hidden before this raise, so staying hidden shows that disabling stopped the
    // listening.
    channel.RaiseEvent(true);
    EXPECT_FALSE(screen->ActiveSelf());

    auto* unwired = scene.Create("Unwired")->AddComponent<LoadingScreenManager>();
    EXPECT_NO_FATAL_FAILURE(unwired->SetEnabled(false)) << "no channel: nothing to do";
}

TEST(LoadChannelsTest, FadeIsAlwaysBlackWhateverColourIsAsked) {
    FadeChannelSO channel;  // outlives the scene, as assets outlive every scene
    TestScene scene;
    eng::SceneObject* canvas = scene.Create("Fade");
    canvas->AddComponent<eng::Canvas>();
    auto* cover = eng::SceneObject::Create("Cover", &canvas->GetTransform())->AddComponent<eng::Image>();
    auto* fade = canvas->AddComponent<FadeManager>();
    fade->SetEnabled(false);
    fade->_fadeChannelSO = &channel;
    fade->_imageComponent = cover;
    fade->SetEnabled(true);

    channel.FadeIn(0.5f, {1, 0, 0, 1});
    // No frame has run since the request, so the request itself sets the clear start.
    EXPECT_EQ(cover->color, glm::vec4(0, 0, 0, 0)) << "a fade in starts clear";
    // Slightly longer than the 0.5 s fade, so its last step is included.
    scene->RunFor(0.55);
    EXPECT_EQ(cover->color, glm::vec4(0, 0, 0, 1));
    channel.FadeOut(0.5f, {0, 1, 0, 1});
    EXPECT_EQ(cover->color, glm::vec4(0, 0, 0, 1));
    // Stops halfway through the fade out, with the cover partly opaque; the zero alpha below thus
    // comes from the restart, and reaching 1 later shows that the old fade no longer pulls it
    // down.
    scene->RunFor(0.25);
    channel.FadeIn(0.5f);  // a new request stops the running one and starts from clear
    EXPECT_FLOAT_EQ(cover->color.w, 0.0f);
    scene->RunFor(0.55);
    EXPECT_FLOAT_EQ(cover->color.w, 1.0f);
}

}  // namespace
