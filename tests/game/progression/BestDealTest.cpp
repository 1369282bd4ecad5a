/*
 * Checks when the best-deal panel appears after a win and what its two buttons do to the save
 * file. AfterWin plays a level through its result screens; the tests then read the panel, press a
 * button and compare the save. Both answers, and a win without an offer, have to lead on to a
 * second ready round.
 */
#include "game/progression/PanelBestDeal.h"

#include "MetaLobby.h"
#include "game/progression/SkinInfo.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

// A won round of level `won` taken to the end of its result screens.
struct AfterWin : MetaLobby {
    explicit AfterWin(int won, bool watchAds = false) : MetaLobby(watchAds) {
        GameMaster::I()->SetLEVEL(won);
        GameMaster::I()->StartGame();
        Run(0.6);
        GameMaster::I()->GameWin();
        Run(2.5);
        // Fatal asserts cannot be used in a constructor, so a failed press is recorded and the
        // remaining steps still run.
        EXPECT_TRUE(Press("Take"));
        Run(1.5);
        EXPECT_TRUE(Press("Next"));
        Run(0.2);
    }
    bool Offered() { return game.Shown("PanelBestDeal"); }
    const SkinInfo* Offer() { return UIManager::I()->GetPanel<PanelBestDeal>()->OfferedSkin(); }
};

TEST(BestDealTest, EveryFourthLevelOffersALockedSkinAndTheDeclineWaitsThreeSeconds) {
    // Levels 3 and 7 bring the offer, four apart, while 2 does not.
    AfterWin after(3);
    ASSERT_TRUE(after.Offered());
    ASSERT_NE(after.Offer(), nullptr);
    EXPECT_FALSE(after.Offer()->IsUnlocked());
    EXPECT_EQ(after.TextOf("Price"), std::to_string(after.Offer()->GoldUnlock));
    EXPECT_FALSE(after.Clickable("NoThanks"));
    after.Run(3.2);
    // Read after the wait and just before the press, so only the effect of declining is compared.
    const nlohmann::json before = after.File("save.chop");
    ASSERT_TRUE(after.Press("NoThanks"));
    after.Run(2.0);
    EXPECT_EQ(after.game.gameReady, 2) << "on to the next round";
    EXPECT_EQ(after.File("save.chop"), before) << "declining changes nothing";
}

TEST(BestDealTest, TakingTheOfferOwnsTheSkinWithoutWearingIt) {
    AfterWin after(7, true);
    ASSERT_TRUE(after.Offered());
    // Fetched before the press, while the panel still shows this offer, because the save is
    // checked against its type.
    const SkinInfo* skin = after.Offer();
    ASSERT_TRUE(after.Press("GetSkin"));
    after.Run(2.0);
    nlohmann::json saved = after.File("save.chop");
    EXPECT_EQ(saved["SkinDatas"][static_cast<int>(skin->TypeSkin)], true);
    // Owning and wearing are stored separately: the skin's flag turns true while the selected
    // index stays 0.
    EXPECT_EQ(saved["IDSkinSelected"], 0);
    EXPECT_EQ(after.game.gameReady, 2);
}

TEST(BestDealTest, OtherLevelsAndAFullWardrobeGoStraightOn) {
    {
        AfterWin after(2);
        EXPECT_FALSE(after.Offered());
        after.Run(2.0);
        EXPECT_EQ(after.game.gameReady, 2);
    }
    {
        MetaLobby lobby;
        // With every skin owned there is no locked one left to offer.
        for (size_t i = 0; i < lobby.Save().SkinDatas.size(); ++i) lobby.Save().SkinDatas[i] = true;
        GameMaster::I()->SetLEVEL(4);
        // Called directly, since only the choice between offer and next round matters here and not
        // the result screens.
        PanelBestDeal::OfferOrNextRound();
        lobby.Run(2.0);
        EXPECT_FALSE(lobby.game.Shown("PanelBestDeal"));
        EXPECT_EQ(lobby.game.gameReady, 2);
    }
}

}  // namespace
