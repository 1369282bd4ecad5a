/*
 * Checks the rules that panels share: the back key closes the top one, an open panel hides the
 * screen below and takes its taps, and the shop list can be scrolled clear of the banner. Input
 * goes in as keys and taps as well as button presses, so the event system's own routing is part of
 * what is tested. Panel changes get 0.6 s to finish before anything is compared.
 */
#include "fixtures/BootedGame.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

using Panels = std::vector<std::string>;

// The key is held for one whole frame so that the game sees it down before the release. The wait
// after it lets a closing panel finish, so callers can compare the panels straight away.
void Key(BootedGame& game, eng::Key key) {
    eng::Input::InjectKey(key, true);
    game.runtime().RunFrames(1);
    eng::Input::InjectKey(key, false);
    game.runtime().RunFor(0.6);
}

// The topmost thing a finger at the object's centre would touch is the object or inside it.
bool Reachable(eng::SceneObject& object) {
    // Casts at the object's centre and climbs from the graphic that was hit to its parents, so a
    // hit on a label or icon inside the object counts too. If nothing is hit the loop never runs
    // and the result is false.
    glm::vec2 centre = eng::RectTransform::Of(object).ScreenCenter();
    eng::Graphic* top = eng::EventSystem::Current().Raycast(centre);
    for (eng::Transform* t = top ? &top->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->Owner() == &object) return true;
    return false;
}

TEST(PanelFrameworkTest, BackClosesTheScreenOnTopAsItsCloseButtonWouldAndDoesNothingAtHome) {
    BootedGame game;
    game.runtime().RunFor(7.0);
    Key(game, eng::Key::Escape);
    EXPECT_EQ(UIManager::I()->ActivePanelNames(), Panels{"PanelHome"});
    for (const char* opener : {"Settings", "Shop", "LuckySpin", "DailyReward"}) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(game.Press(opener));
        game.runtime().RunFor(0.6);
        EXPECT_EQ(UIManager::I()->ActivePanelNames().size(), 2u);
        // An open panel registers one back target and has to remove it on closing. One left behind
        // would take a later Escape meant for another panel.
        EXPECT_EQ(eng::EventSystem::Current().OpenBackTargets(), 1);
        Key(game, eng::Key::Escape);
        EXPECT_EQ(UIManager::I()->ActivePanelNames(), Panels{"PanelHome"});
        EXPECT_EQ(eng::EventSystem::Current().OpenBackTargets(), 0);
    }
    // Enter presses the home's PLAY.
    Key(game, eng::Key::Enter);
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);
}

TEST(PanelFrameworkTest, APanelHidesTheScreenUnderItAndTakesItsTaps) {
    BootedGame game;
    game.runtime().RunFor(7.0);
    eng::SceneObject* versus = game.Find("Versus");
    eng::SceneObject* balance = game.Find("HomeMoney");
    ASSERT_TRUE(versus && balance);
    eng::SceneObject* shop = game.Find("Shop");
    // The position is taken while the home screen is in front, to be tapped later when the spin
    // panel covers it.
    const glm::vec2 shopAt = eng::RectTransform::Of(*shop).ScreenCenter();
    EXPECT_TRUE(Reachable(*versus));

    ASSERT_TRUE(game.Press("LuckySpin"));
    game.runtime().RunFor(0.6);
    // PanelHome remains in the active list under the spin, so its hiding shows in the group's
    // alpha and not in the panel names.
    EXPECT_EQ(eng::CanvasGroup::GroupAlpha(*balance), 0.0f) << "no second coin counter under the spin's";
    EXPECT_EQ(eng::CanvasGroup::GroupAlpha(*versus), 0.0f);
    eng::Input::Tap(shopAt);
    game.runtime().RunFor(0.6);
    EXPECT_EQ(UIManager::I()->ActivePanelNames(), (Panels{"PanelHome", "PanelSpin"}))
        << "the tap on the home's SHOP under the spin stayed on the spin";

    ASSERT_TRUE(game.Press("SpinClose"));
    game.runtime().RunFor(0.6);
    EXPECT_EQ(eng::CanvasGroup::GroupAlpha(*versus), 1.0f);
    EXPECT_TRUE(Reachable(*versus));
}

TEST(PanelFrameworkTest, WithTheBannerUpEveryShopCardCanBeReachedAboveIt) {
    BootedGame game("", "house");
    ASSERT_TRUE(game.PressWhenThere("ConsentAccept", 8.0));
    ASSERT_TRUE(
        game.runtime().RunUntil([&] { return game.Shown("Banner") && !game.LoadingScreenUp(); }, 20.0));
    // Whatever card the ads opened over the home screen goes first.
    if (game.Shown("AdClose")) game.Press("AdClose");
    game.runtime().RunFor(1.0);
    const float strip = eng::Screen::bottomStrip();
    // A strip of zero would make the corner checks below pass without a banner.
    EXPECT_GT(strip, 0.0f);
    ASSERT_TRUE(game.PressWhenThere("Shop"));
    game.runtime().RunFor(0.6);
    auto* list = game.Find("Cards")->GetComponent<eng::ScrollRect>();
    ASSERT_NE(list, nullptr);
    // Scrolled to its end, the list shows its last cards at their highest, which is where the
    // banner would otherwise cover them.
    list->SetOffset(list->MaxOffset());
    game.runtime().RunFrames(2);
    for (const char* name : {"Card_CoffeeMan", "Card_AppleMan", "Card_AvocadoMan"}) {
        SCOPED_TRACE(name);
        eng::SceneObject* card = game.Find(name);
        ASSERT_NE(card, nullptr);
        for (const glm::vec3& corner : eng::RectTransform::Of(*card).GetWorldCorners())
            EXPECT_GE(corner.y, strip - 0.5f) << "no part of the card under the banner";
        EXPECT_TRUE(Reachable(*card));
    }
}

}  // namespace
