/*
 * Opens the rating prompt over the home screen of a booted game and presses its buttons by name.
 * Star names count from zero: Star3 and Star4 bring up the store button, lower ones the submit
 * button. Pressing either of these sets HasRated, but only the store button also sets IS_RATE and
 * opens a URL. Further tests cover changing the choice, reopening the prompt, the two buttons that
 * appear late, and the optional coin reward.
 */
#include "fixtures/BootedGame.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/RateUs.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

void PressOrFail(BootedGame& game, const std::string& name) { ASSERT_TRUE(game.Press(name)) << name; }

// The home screen with the prompt opened over it.
struct PromptGame : BootedGame {
    PromptGame() {
        runtime().RunFor(7.0);
        Open();
    }
    // Separate from the constructor so that a test can bring the prompt back after closing it.
    void Open() {
        UIManager::I()->Show<PanelRateUs>();
        runtime().RunFor(0.6);
    }
    bool PromptUp() { return Shown("PanelRateUs"); }
    // Turns the five star images into a string, so one comparison covers them all: a press on
    // Star2 gives "***..".
    std::string Stars() {
        std::string stars;
        for (int i = 0; i < 5; ++i)
            stars +=
                Find("Star" + std::to_string(i))->GetComponent<eng::Image>()->sprite == "star_yellow"
                    ? '*'
                    : '.';
        return stars;
    }
};

TEST(PanelRateUsTest, StarsDecideBetweenTheStoreAndClosing) {
    struct Case {
        int star;
        const char* filled;
        bool store;
    };
    for (const Case& c : {Case{0, "*....", false}, Case{1, "**...", false}, Case{2, "***..", false},
                          Case{3, "****.", true}, Case{4, "*****", true}}) {
        SCOPED_TRACE(c.star);
        PromptGame game;
        // The list of opened URLs is static and may hold entries from an earlier case, so the test
        // measures its growth, not its size.
        size_t opened = eng::Application::OpenedUrls().size();
        PressOrFail(game, "Star" + std::to_string(c.star));
        EXPECT_EQ(game.Stars(), c.filled);
        EXPECT_EQ(game.Shown("RateStore"), c.store);
        EXPECT_EQ(game.Shown("RateSubmit"), !c.store);
        EXPECT_FALSE(eng::Prefs::HasKey("HasRated")) << "tapping a star alone rates nothing";

        PressOrFail(game, c.store ? "RateStore" : "RateSubmit");
        EXPECT_EQ(eng::Prefs::GetInt("HasRated"), 1);
        EXPECT_EQ(eng::Prefs::GetInt("IS_RATE"), c.store ? 1 : 0);
        // Asserted, because calling back() on an empty list below would be undefined behaviour.
        ASSERT_EQ(eng::Application::OpenedUrls().size(), opened + (c.store ? 1 : 0));
        if (c.store) {
            EXPECT_EQ(eng::Application::OpenedUrls().back(), RateUs::kStoreUrl);
            EXPECT_TRUE(game.PromptUp()) << "the store hand-off gets a moment first";
            game.runtime().RunFor(0.2);
        }
        // Submit has closed the prompt by the time the press returns, with no frame run here; the
        // store path needed the extra 0.2 s.
        EXPECT_FALSE(game.PromptUp());
        EXPECT_EQ(UIManager::I()->ActivePanelNames(), std::vector<std::string>{"PanelHome"});
    }
}

// Going from two stars to four to five swaps submit for the store button. Choosing a high star
// twice must not make one press open the store twice.
TEST(PanelRateUsTest, ALowStarThenAHighOneOpensTheStoreOncePerPress) {
    PromptGame game;
    size_t opened = eng::Application::OpenedUrls().size();
    PressOrFail(game, "Star1");
    PressOrFail(game, "Star3");
    PressOrFail(game, "Star4");
    EXPECT_EQ(game.Stars(), "*****");
    EXPECT_FALSE(game.Shown("RateSubmit"));
    PressOrFail(game, "RateStore");
    EXPECT_EQ(eng::Application::OpenedUrls().size(), opened + 1);
}

// Closing the prompt does not reset it: the three stars and the submit button that goes with them
// are there again when it reopens.
TEST(PanelRateUsTest, StarsKeepTheLastChoiceWhenThePromptReturns) {
    PromptGame game;
    PressOrFail(game, "Star2");
    PressOrFail(game, "RateSubmit");
    ASSERT_FALSE(game.PromptUp());
    game.Open();
    EXPECT_EQ(game.Stars(), "***..");
    EXPECT_TRUE(game.Shown("RateSubmit"));
}

TEST(PanelRateUsTest, CloseAndRemindLaterComeLateAndCloseWithoutRating) {
    for (const char* button : {"RateClose", "RemindLater"}) {
        SCOPED_TRACE(button);
        BootedGame game;
        game.runtime().RunFor(7.0);
        UIManager::I()->Show<PanelRateUs>();
        // Built without PromptGame so that time is counted from the showing itself: 2.3 s falls
        // before both delays, and 0.8 s more makes 3.1 s, past both.
        game.runtime().RunFor(2.3);
        EXPECT_FALSE(game.Shown("RateClose")) << "shown 2.5 s after the first showing";
        EXPECT_FALSE(game.Shown("RemindLater")) << "held back for 3 s";
        game.runtime().RunFor(0.8);
        EXPECT_TRUE(game.Shown("RateClose"));
        EXPECT_TRUE(game.Shown("RemindLater"));
        PressOrFail(game, button);
        game.runtime().RunFor(0.5);
        EXPECT_FALSE(game.Shown("PanelRateUs"));
        EXPECT_FALSE(eng::Prefs::HasKey("HasRated"));
        EXPECT_EQ(eng::Prefs::GetInt("IS_RATE"), 0);
    }
}

TEST(PanelRateUsTest, TheRewardIsOffUnlessOfferedAndThenPaysOnce) {
    for (bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        BootedGame game;
        game.runtime().RunFor(7.0);
        // The hook is replaced before the prompt is shown, since the coin display is checked once
        // it is up.
        if (offered) game.Find("PanelRateUs")->GetComponent<RateUs>()->_isCoinRate = [] { return true; };
        UIManager::I()->Show<PanelRateUs>();
        game.runtime().RunFor(0.6);
        EXPECT_EQ(game.Shown("RateCoins"), offered);
        int64_t before = GameMaster::I()->MONEY();
        // Two star presses in a row: the first pays 750 if the reward is offered, the second adds
        // nothing, so the total must not rise by 1500.
        PressOrFail(game, "Star4");
        PressOrFail(game, "Star1");
        EXPECT_EQ(GameMaster::I()->MONEY(), before + (offered ? 750 : 0));
    }
}

}  // namespace
