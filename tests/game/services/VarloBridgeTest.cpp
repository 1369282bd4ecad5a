// The service bridge: its preference-backed settings, its one instance, and the banner gate.
#include "ServicesRig.h"

#include "engine/core/Prefs.h"
#include "game/services/AudioAdManager.h"

#include <gtest/gtest.h>

namespace {

TEST(VarloBridgeTest, AFreshInstallHasTheDefaultSettings) {
    // Each rig has its own new data folder, so no preference is stored yet and the getters fall
    // back to their defaults.
    ServicesRig rig;
    EXPECT_EQ(VarloBridge::CanShowAd(), 1);
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAds(), 45.0f);
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAOA(), 30.0f);
    EXPECT_FALSE(VarloBridge::GetCoinRate());
    EXPECT_FALSE(VarloBridge::instance->IsShowRewardRating);
}

TEST(VarloBridgeTest, GetCoinRateIsOnExactlyWhenTheStoredValueIs1) {
    ServicesRig rig;
    // 2 and -1 are the telling cases: a plain test for non-zero would read them as on.
    for (auto [stored, on] :
         {std::pair{1, true}, std::pair{2, false}, std::pair{0, false}, std::pair{-1, false}}) {
        eng::Prefs::SetInt("GetCoinRate", stored);
        EXPECT_EQ(VarloBridge::GetCoinRate(), on) << stored;
    }
    VarloBridge::SetGetCoinRate(true);
    EXPECT_EQ(eng::Prefs::GetInt("GetCoinRate"), 1);
    eng::Prefs::SetString("TimeShowAds", "sixty");  // another type reads as the default
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAds(), 45.0f);
}

TEST(VarloBridgeTest, ASecondBridgeRemovesItselfAndTheFirstStays) {
    ServicesRig rig;
    VarloBridge* first = VarloBridge::instance.Get();
    // A Ref turns false once its object is destroyed, so it can still be asked after the frame; a
    // raw pointer could not.
    eng::Ref<eng::SceneObject> other(eng::SceneObject::Create("VarloBridge2"));
    other->AddComponent<VarloBridge>();
    rig.runtime().RunFrames(1);
    EXPECT_FALSE(other) << "its object is gone";
    EXPECT_EQ(VarloBridge::instance.Get(), first);
}

TEST(VarloBridgeTest, TheBannerWaitsWhileAnAudioAdPlaysOrAdsAreOff) {
    ServicesRig rig;
    rig.Run(0.55);
    VarloBridge& bridge = *VarloBridge::instance;
    // Starts from a hidden banner, so the checks below see only what ShowBanner does.
    bridge.HideBanner();
    bridge.AudioAdManager()->isShowAudioAd = true;
    bridge.ShowBanner();
    EXPECT_FALSE(rig.ads->bannerShown);
    // The flag is cleared first, so that only the ads setting can hold the banner back in the next
    // check.
    bridge.AudioAdManager()->isShowAudioAd = false;
    VarloBridge::SetCanShowAd(0);
    bridge.ShowBanner();
    EXPECT_FALSE(rig.ads->bannerShown);
    // With both conditions lifted the same call shows the banner, which proves that the two
    // refusals came from the gate.
    VarloBridge::SetCanShowAd(1);
    bridge.ShowBanner();
    EXPECT_TRUE(rig.ads->bannerShown);
}

TEST(VarloBridgeTest, WithoutManagersEveryCallIsAnsweredOrDropped) {
    // A bare scene in place of the rig: nothing builds the managers, so the bridge stands alone.
    TestScene scene;
    eng::SceneObject* object = eng::SceneObject::Create("Bridge");
    VarloBridge* bridge = object->AddComponent<VarloBridge>();
    int closes = 0, rewards = 0;
    bridge->ShowInterstitial([&] { ++closes; });
    bridge->ShowRewarded([&] { ++rewards; }, [&] { ++rewards; });
    bridge->ShowBanner();
    bridge->ShowAudioAd();
    bridge->LogEvent("nothing");
    // The close action still runs, so a caller waiting for the ad to end goes on. Neither rewarded
    // action runs, since no ad was watched.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(bridge->GetConfig("TimeOffsetShowAds"), "");
    EXPECT_TRUE(bridge->ShowRewardedInterstitial(nullptr, nullptr));
}

}  // namespace
