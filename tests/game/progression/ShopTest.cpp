/*
 * Plays the shop in a booted game by pressing its buttons by name, then checks the coins, the save
 * file, the buttons on the cards and the skin on the models. The player and the preview character
 * are read separately, because trying a skin and wearing it are different states. One number
 * identifies a skin as an index into SkinDatas and as IDSkinSelected: 0 is Man, 1 CameraMan, 2
 * Statesman. The last two tests leave the panel aside: one starts from a hand-written save, the
 * other puts a SkinDict on a bare object.
 */
#include "game/progression/PanelShop.h"

#include "MetaLobby.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/progression/PlayerPreview.h"
#include "game/progression/SkinDict.h"
#include "game/ui/NotEnoughCoins.h"
#include "game/ui/UIManager.h"

#include "engine/core/Logger.h"
#include "fixtures/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The skin a model shows, by name; "none" when it shows none.
std::string ShownOn(eng::SceneObject& root) {
    // A missing "Model" child or a model without a SkinDict also gives "none", so a wrong setup
    // fails the comparison instead of crashing.
    eng::Transform* model = root.GetTransform().Find("Model");
    SkinDict* dict = model ? model->Owner().GetComponent<SkinDict>() : nullptr;
    std::optional<TypeSkin> shown = dict ? dict->Shown() : std::nullopt;
    return shown ? ToString(*shown) : "none";
}

// Both helpers go through the GamePlayController singleton at each call, so they need a booted
// game.
std::string OnPlayer() { return ShownOn(GamePlayController::I()->PlayerController()->Owner()); }
std::string OnPreview() { return ShownOn(GamePlayController::I()->PlayerPreview()->Owner()); }

struct Shop : MetaLobby {
    // No data folder is passed, so each Shop runs in the game fixture's own folder and starts
    // without progress from another test.
    explicit Shop(bool watchAds = false) : MetaLobby(watchAds) {
        EXPECT_TRUE(Press("Shop"));
        Run(1.0);  // the cards have popped in
    }
};

TEST(ShopTest, BuyingTakesThePriceAndOwnsTheSkinInOneSaveWithoutWearingIt) {
    Shop shop;
    // CameraMan costs 500.
    shop.SetMoney(500);
    // Checks the configured price first: the balance equals it exactly, so the purchase must be
    // allowed at the limit and leave 0.
    ASSERT_EQ(shop.TextOf("Buy_CameraMan"), "500");
    ASSERT_TRUE(shop.Press("Buy_CameraMan"));
    EXPECT_EQ(shop.Money(), 0);
    nlohmann::json saved = shop.File("save.chop");
    EXPECT_EQ(saved["Gem"], 0);
    EXPECT_EQ(saved["SkinDatas"][1], true);
    EXPECT_EQ(saved["IDSkinSelected"], 0) << "bought, not worn";
    // The backup holds the record as it was before the press: no save came in between.
    nlohmann::json before = shop.File("save.chop.bak");
    // If coins and skin were saved in two steps, the backup would hold the half-done purchase
    // instead of 500 coins and a locked skin.
    EXPECT_EQ(before["Gem"], 500);
    EXPECT_EQ(before["SkinDatas"][1], false);
    EXPECT_FALSE(shop.game.Shown("Buy_CameraMan"));
    EXPECT_TRUE(shop.Clickable("Select_CameraMan"));
}

TEST(ShopTest, TooFewCoinsBuyNothingAndTheShopSaysSo) {
    Shop shop;
    // One coin below the price, the closest balance that must be refused.
    shop.SetMoney(499);
    EXPECT_FALSE(shop.game.Shown("NotEnoughCoins"));
    ASSERT_TRUE(shop.Press("Buy_CameraMan"));
    EXPECT_EQ(shop.Money(), 499);
    EXPECT_FALSE(shop.Save().SkinDatas[1]);
    EXPECT_EQ(shop.File("save.chop")["Gem"], 499);
    // The price shakes, the balance turns red and the line shows, then all is as it was.
    EXPECT_TRUE(shop.game.Shown("NotEnoughCoins"));
    eng::Text* balance = UIManager::I()->GetPanel<PanelShop>()->Owner().GetComponent<NotEnoughCoins>()->_balance.Get();
    ASSERT_NE(balance, nullptr);
    // Brings the angle into -180 to 180. A small tilt to the other side may read as 359 degrees;
    // here it becomes -1, so both the shaking check and the return to zero work.
    auto tilt = [&] {
        return std::remainder(shop.game.Find("Buy_CameraMan")->GetTransform().LocalEulerAngles().z, 360.0f);
    };
    EXPECT_GT(balance->color.x, balance->color.y + 0.3f) << "red";
    shop.Run(0.1);
    EXPECT_GT(std::abs(tilt()), 0.1f) << "shaking";
    shop.Run(2.0);
    EXPECT_FALSE(shop.game.Shown("NotEnoughCoins"));
    EXPECT_EQ(balance->color, glm::vec4(1.0f));
    EXPECT_NEAR(tilt(), 0.0f, 0.01f);
}

TEST(ShopTest, WearingAndTakingOffChangeThePlayerAndTheCards) {
    Shop shop;
    shop.SetMoney(1000);
    shop.Press("Buy_CameraMan");
    // Buying alone leaves the player dressed as before.
    EXPECT_EQ(OnPlayer(), "Man");
    ASSERT_TRUE(shop.Press("Select_CameraMan"));
    EXPECT_EQ(shop.File("save.chop")["IDSkinSelected"], 1);
    EXPECT_EQ(OnPlayer(), "CameraMan") << "the character on the ledge wears it at once";
    // The worn skin's card offers removal and other owned skins offer selection. Man is the
    // exception: while worn it shows neither button.
    EXPECT_TRUE(shop.game.Shown("Remove_CameraMan"));
    EXPECT_TRUE(shop.game.Shown("Select_Man"));
    EXPECT_FALSE(shop.game.Shown("Remove_Man"));

    ASSERT_TRUE(shop.Press("Remove_CameraMan"));
    // Taking a skin off means going back to skin 0, not to wearing nothing.
    EXPECT_EQ(shop.File("save.chop")["IDSkinSelected"], 0);
    EXPECT_EQ(OnPlayer(), "Man");
    // The default skin is never taken off.
    EXPECT_FALSE(shop.game.Shown("Remove_Man"));
    EXPECT_FALSE(shop.game.Shown("Select_Man"));
}

TEST(ShopTest, AdvertisementsCountPerSkinAndUnlockAtTheConfiguredNumber) {
    Shop shop(true);
    // Statesman takes three videos.
    EXPECT_EQ(shop.TextOf("WatchAds_Statesman"), "0/3");
    ASSERT_TRUE(shop.Press("WatchAds_Statesman"));
    EXPECT_EQ(shop.TextOf("WatchAds_Statesman"), "1/3");
    ASSERT_TRUE(shop.Press("WatchAds_Statesman"));
    EXPECT_EQ(shop.TextOf("WatchAds_Statesman"), "2/3");
    // Two videos out of three leave the skin locked; the third one unlocks it without a further
    // press.
    EXPECT_FALSE(shop.Save().SkinDatas[2]);
    ASSERT_TRUE(shop.Press("WatchAds_Statesman"));
    EXPECT_TRUE(shop.Save().SkinDatas[2]);
    EXPECT_FALSE(shop.game.Shown("WatchAds_Statesman"));
    nlohmann::json saved = shop.File("save.chop");
    EXPECT_EQ(saved["SkinDatas"][2], true);
    const auto& keys = saved["SkinAdsDatas"]["keyData"];
    const auto& values = saved["SkinAdsDatas"]["valueData"];
    // The counters are saved as two parallel arrays, where position i of one belongs to position i
    // of the other. The -1 stays if skin 2 has no entry, which fails the check below.
    int watched = -1;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == 2) watched = values[i];
    EXPECT_EQ(watched, 3);
    EXPECT_EQ(saved["Gem"], 0) << "nothing paid";
    // Every watched video is an analytics line naming the skin.
    std::ifstream analytics(shop.folder + "/analytics.jsonl");
    // The file holds one JSON object per line and may contain other events, so lines are counted
    // by name.
    int lines = 0;
    for (std::string line; std::getline(analytics, line);)
        if (nlohmann::json::parse(line)["name"] == "watch_unlock_Statesman") ++lines;
    EXPECT_EQ(lines, 3);
}

TEST(ShopTest, WithoutVideosTheAdvertisementUnlockIsNotOffered) {
    Shop shop;
    EXPECT_FALSE(shop.game.Shown("WatchAds_Statesman"));
    EXPECT_TRUE(shop.game.Shown("Buy_Statesman"));
}

TEST(ShopTest, APreviewDressesOnlyThePreviewCharacterUntilTheWornSkinChanges) {
    Shop shop;
    ASSERT_TRUE(shop.Press("Card_SantaClaus"));
    EXPECT_EQ(OnPreview(), "SantaClaus");
    EXPECT_EQ(OnPlayer(), "Man");
    ASSERT_TRUE(shop.Press("ShopClose"));
    shop.Run(1.0);
    EXPECT_FALSE(shop.game.Shown("PanelShop"));
    EXPECT_EQ(OnPreview(), "SantaClaus") << "closing the shop leaves the preview as it was";

    ASSERT_TRUE(shop.Press("Shop"));
    shop.Run(1.0);
    // Wearing another skin ends the preview: SantaClaus gives way to CameraMan on the preview
    // character too.
    shop.SetMoney(500);
    shop.Press("Buy_CameraMan");
    shop.Press("Select_CameraMan");
    EXPECT_EQ(OnPreview(), "CameraMan");
}

TEST(ShopTest, TheSpinButtonOfACardOpensTheLuckySpin) {
    Shop shop;
    ASSERT_TRUE(shop.Press("Spin_BoomboxGiant"));
    shop.Run(1.0);
    EXPECT_FALSE(shop.game.Shown("PanelShop"));
    EXPECT_TRUE(shop.game.Shown("PanelSpin"));
}

TEST(WornSkinTest, ASaveWearingALockedOrUnknownSkinFallsBackToTheDefaultAndSaysSo) {
    // Three ways to be invalid: 5 is in the list but locked, 99 lies past its 15 entries and -3
    // before its start. The last two must be caught before the number is used as an index.
    for (int worn : {5, 99, -3}) {
        SCOPED_TRACE(worn);
        TempDir folder;
        std::ofstream(folder.File("save.chop"))
            << nlohmann::json{{"Gem", 10}, {"IDSkinSelected", worn}, {"SkinDatas", std::vector<bool>(15, false)}}.dump();
        // Cleared before the start, because the message is logged while the save is being taken
        // up.
        eng::Logger::ClearCapture();
        MetaLobby lobby(false, "", folder.path);
        EXPECT_EQ(lobby.Save().IDSkinSelected, 0);
        // The save marks skin 0 as locked as well, yet the fallback still dresses the player in
        // it.
        EXPECT_EQ(OnPlayer(), "Man");
        bool said = false;
        for (const eng::LogEntry& entry : eng::Logger::Captured())
            said = said || entry.message.find("worn skin " + std::to_string(worn) + " is not owned") != std::string::npos;
        EXPECT_TRUE(said);
    }
}

TEST(SkinDictTest, ANonPlayerCharacterKeepsItsOwnSkin) {
    MetaLobby lobby;
    eng::SceneObject* root = eng::SceneObject::Create("Npc");
    auto* dict = root->AddComponent<SkinDict>();
    // Set before time runs or a skin is shown, so the object counts as a non-player character from
    // the start.
    dict->isNpcSkin = true;
    std::vector<TypeSkin> made;
    // Replaces the building of a skin with a stub that records each request and returns a renderer
    // with a single empty mesh object.
    dict->_dress = [&](TypeSkin skin) -> SkinRenderer* {
        made.push_back(skin);
        eng::SceneObject* set = eng::SceneObject::Create("Set", &root->GetTransform());
        auto* renderer = set->AddComponent<SkinRenderer>();
        renderer->_renders.emplace_back(eng::SceneObject::Create("Mesh", &set->GetTransform()));
        return renderer;
    };
    lobby.Run(0.1);
    dict->ShowSkin(TypeSkin::FrogMan);
    // Raises both the preview event and the worn-skin event. Neither may change what is shown, and
    // the single entry in the list proves that no second set was built and dropped.
    EventManager::ChangeSkinPreview(3);
    EventManager::ChangeSkin();
    lobby.Run(0.1);
    EXPECT_EQ(dict->Shown(), TypeSkin::FrogMan);
    EXPECT_EQ(made, std::vector<TypeSkin>{TypeSkin::FrogMan});
}

}  // namespace
