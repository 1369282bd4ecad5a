// The house audio ad: a spot with its icon when a level starts from the lobby, the banner held
// back while it plays and brought back when it ends.
#include "fixtures/BootedGame.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Prefs.h"
#include "engine/services/AudioAdPresenter.h"
#include "engine/services/ServiceHub.h"
#include "game/services/AudioAdManager.h"
#include "game/services/VarloBridge.h"

#include <gtest/gtest.h>

namespace {

// A data folder whose player has answered the consent form already.
struct Consented {
    Consented() { eng::WriteFileAtomic(data.File("consent.json"), R"({"choice":"accepted"})"); }
    TempDir data;
};

bool SpotPlaying(BootedGame& game) {
    eng::AudioAdPresenter* presenter = game.runtime().GetServices().audioAdPresenter;
    return presenter && presenter->SpotPlaying();
}

TEST(AudioAdTest, ALevelStartPlaysTheSpotWithTheBannerHiddenUntilItEnds) {
    Consented folder;
    BootedGame game(folder.data.path, "house");
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.Shown("Banner")) << "the banner is up in the lobby";
    ASSERT_TRUE(game.Press("Play"));
    EXPECT_TRUE(SpotPlaying(game));
    EXPECT_TRUE(VarloBridge::instance->AudioAdManager()->isShowAudioAd);
    EXPECT_TRUE(game.Shown("AudioAdIcon"));
    EXPECT_FALSE(game.Shown("Banner"));
    VarloBridge::instance->ShowBanner();
    EXPECT_FALSE(game.Shown("Banner")) << "never together";
    game.runtime().RunFor(6.1);
    EXPECT_FALSE(SpotPlaying(game));
    EXPECT_FALSE(game.Shown("AudioAdIcon"));
    EXPECT_FALSE(VarloBridge::instance->AudioAdManager()->isShowAudioAd);
    EXPECT_TRUE(game.Shown("Banner")) << "back when the spot closes";
}

TEST(AudioAdTest, WithCanShowAdOffNoSpotEverPlaysAndTheBannerStaysHidden) {
    Consented folder;
    eng::WriteFileAtomic(folder.data.File("prefs.json"), R"({"CanShowAd":0})");
    BootedGame game(folder.data.path, "house");
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    game.runtime().RunFor(0.6);
    // The start-up's own banner is shown by the mediation manager itself, past the bridge's gate.
    ASSERT_TRUE(game.Press("Play"));
    EXPECT_FALSE(SpotPlaying(game));
    EXPECT_FALSE(VarloBridge::instance->AudioAdManager()->isShowAudioAd);
    EXPECT_FALSE(game.Shown("Banner"));
    VarloBridge::instance->ShowBanner();
    game.runtime().RunFor(7.0);
    EXPECT_FALSE(game.Shown("Banner"));
}

}  // namespace
