// Consent at launch, as a player meets it: the form on the first launch with the game clock held
// at 0 behind it, the answer kept, no form on the next launch, the 10-second safety resume, and the
// privacy-options button of the settings screen.
#include "fixtures/BootedGame.h"

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Time.h"
#include "engine/services/LocalConsent.h"
#include "game/flow/GameMaster.h"
#include "game/services/ConsentAdsController.h"
#include "game/services/ConsentFormController.h"
#include "game/services/MediationAdManager.h"
#include "game/services/VarloBridge.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

// The answer kept in the running game's data folder: 1 accepted, 0 declined, -1 none.
int StoredChoice() {
    std::string text;
    // The path comes from the application's own state and not from a fixture, so this also works
    // for games booted with an empty folder name, where the test holds no path. A file that cannot
    // be read counts as no answer.
    if (!eng::ReadWholeFile(eng::JoinPath(eng::Application::PersistentDataPath(), "consent.json"), text))
        return -1;
    return eng::LocalConsent::ParseChoice(text);
}

TEST(ConsentTest, TheFirstLaunchAsksWithTheClockStoppedAndTheAnswerStartsTheAds) {
    BootedGame game("", "house");
    // Seven seconds is longer than the 6 s loading wait and shorter than the 10 s safety resume,
    // so a gameReady still at 0 can only mean that the game clock stood still.
    game.runtime().RunFor(7.0);
    EXPECT_TRUE(game.Shown("PanelConsent"));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "held at 0, though the gameplay scene started behind the form";
    EXPECT_NE(GameMaster::I(), nullptr);
    EXPECT_EQ(game.gameReady, 0) << "the 6 s loading wait runs on the stopped game clock";
    EXPECT_FALSE(VarloBridge::instance->MediationAdManager()->IsInitialized())
        << "nothing requested before consent";

    ASSERT_TRUE(game.Press("ConsentAccept"));
    EXPECT_FALSE(game.Shown("PanelConsent"));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(StoredChoice(), 1);
    game.runtime().RunFor(0.5);
    EXPECT_TRUE(VarloBridge::instance->MediationAdManager()->IsInitialized());
    // The loading wait begins to count only once the clock runs again, so nearly all of its 6 s is
    // still ahead here.
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 7.0));
}

TEST(ConsentTest, ASecondLaunchDoesNotAskAgainAndStartsTheAdsOnce) {
    TempDir data;
    {
        // The first game lives in its own scope so that it is gone before the second one boots on
        // the same folder. The answer can then reach the second launch only through that folder.
        BootedGame first(data.path, "house");
        first.runtime().RunFor(0.5);
        ASSERT_TRUE(first.Press("ConsentDecline"));
    }
    BootedGame second(data.path, "house");
    second.runtime().RunFor(0.5);
    EXPECT_FALSE(second.Shown("PanelConsent"));
    // Game time falls behind unscaled time with the first frame run at scale 0 and never catches
    // up, so equality rules out even a brief stop.
    EXPECT_DOUBLE_EQ(eng::Time::time(), eng::Time::unscaledTime()) << "no frame stood still";
    ASSERT_NE(ConsentAdsController::Instance.Get(), nullptr);
    EXPECT_TRUE(ConsentAdsController::Instance->IsDidResumeGame());
    second.runtime().RunFor(1.0);
    // Comparing with a filled optional fails both for false and for no value at all.
    EXPECT_EQ(ConsentAdsController::IsInitialized(), std::optional<bool>(true));
    EXPECT_TRUE(VarloBridge::instance->MediationAdManager()->IsInitialized());
    // The stored answer is a refusal, yet the ads are initialised above: any answer lets them
    // start, not just acceptance.
    EXPECT_EQ(StoredChoice(), 0);
}

TEST(ConsentTest, WithoutAnAnswerTheGameResumesAfterTenSecondsOfRealTime) {
    BootedGame game("", "house");
    game.runtime().RunFor(9.9);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // 9.9 s and then 0.2 s place the two clock checks on either side of the 10 s limit, at 9.9 and
    // 10.1.
    game.runtime().RunFor(0.2);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(game.Shown("PanelConsent")) << "the form stays for the player to answer";
    EXPECT_FALSE(VarloBridge::instance->MediationAdManager()->IsInitialized()) << "ads wait for the answer";
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 7.0));
    ASSERT_TRUE(game.Press("ConsentAccept"));
    game.runtime().RunFor(0.5);
    EXPECT_TRUE(VarloBridge::instance->MediationAdManager()->IsInitialized());
}

TEST(ConsentTest, NoFormIsNeededWithoutAds) {
    BootedGame game;  // --ads none: a player outside every consent region
    game.runtime().RunFor(0.5);
    EXPECT_FALSE(game.Shown("PanelConsent"));
    EXPECT_DOUBLE_EQ(eng::Time::time(), eng::Time::unscaledTime()) << "no frame stood still";
    EXPECT_FALSE(ConsentFormController::Instance->PrivacyButtonStatus);
}

TEST(ConsentTest, ThePrivacyOptionsButtonOpensTheFormThatChangesTheAnswer) {
    BootedGame game("", "house");
    game.runtime().RunFor(0.5);
    // This path answers through the options view instead of the accept button, and has to store
    // the same 1.
    ASSERT_TRUE(game.Press("ConsentOptions"));
    ASSERT_TRUE(game.Press("ConsentPersonalised"));
    EXPECT_EQ(StoredChoice(), 1);
    EXPECT_TRUE(ConsentFormController::Instance->PrivacyButtonStatus);
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 8.0));
    game.runtime().RunFor(0.6);

    UIManager::I()->Show<PanelSetting>();
    game.runtime().RunFor(0.5);
    EXPECT_TRUE(game.Shown("PrivacyOptions"))
        << "a checker enabled after the status changed shows the button";
    ASSERT_TRUE(game.Press("PrivacyOptions"));
    EXPECT_TRUE(game.Shown("PanelConsent"));
    EXPECT_TRUE(game.Shown("ConsentOptionsView"));
    ASSERT_TRUE(game.Press("ConsentNonPersonalised"));
    EXPECT_FALSE(game.Shown("PanelConsent"));
    EXPECT_EQ(StoredChoice(), 0);
    ASSERT_TRUE(game.Press("PrivacyOptions"));
    ASSERT_TRUE(game.Press("ConsentBack"));  // CLOSE: the answer stays
    EXPECT_FALSE(game.Shown("PanelConsent"));
    // The stored answer was already 0 before this opening, so closing must neither erase it, which
    // would give -1, nor turn it into 1.
    EXPECT_EQ(StoredChoice(), 0);
}

TEST(ConsentTest, ThePrivacyButtonStaysHiddenWhenPrivacyOptionsAreNotRequired) {
    BootedGame game;
    // The game is fully loaded before the settings open, so a missing button cannot be put down to
    // start-up still being under way.
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 8.0));
    UIManager::I()->Show<PanelSetting>();
    game.runtime().RunFor(0.5);
    EXPECT_FALSE(game.Shown("PrivacyOptions"));
}

}  // namespace
