/*
 * Turns the lucky spin's wheel in a booted game and checks the draw, the resting angle, the
 * payment and the limits on free and video spins. Tests steer the draw through _percentReceives: a
 * single non-zero weight forces that slot. A spin picks its slot at the press, turns for spinTime
 * and pays after the wheel stops, so time has to run before results are read. Opening the panel
 * works out its slots and spin limits again, so changes to owned skins or the clock are made
 * before a reopening.
 */
#include "game/progression/PanelSpin.h"

#include "MetaLobby.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/progression/SkinConfig.h"
#include "game/progression/SpinWheel.h"
#include "game/progression/UIItemSpinReward.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Spin : MetaLobby {
    explicit Spin(bool watchAds = false) : MetaLobby(watchAds) {
        // Noon leaves room to move the clock: one hour later is still the same day, and another 24
        // hours is the next one. It is set before the panel opens so that the panel sees this
        // time.
        game.runtime().GetWallClock().Set(*eng::LocalTime::FromText("2027-03-01 12:00:00"));
        Open();
    }
    void Open() {
        EXPECT_TRUE(Press("LuckySpin"));
        Run(1.0);
        panel = UIManager::I()->GetPanel<PanelSpin>();
    }
    void Close() {
        EXPECT_TRUE(Press("SpinClose"));
        Run(0.5);
    }
    // Long enough for a turn, its payment and the pop-up of a won skin.
    void WaitForTheWheel() { Run(panel->_spin->spinTime + 2.5); }
    float WheelAngle() {
        // fmod keeps the sign of its input, so -60 stays -60 and becomes 300 below. The result
        // lies from 0 up to 360, the range RestAngle's values are compared in.
        float z = std::fmod(panel->_spin->content->LocalEulerAngles().z, 360.0f);
        return z < 0 ? z + 360.0f : z;
    }
    AudioManager& Audio() { return *game.runtime().GetWorld().FindFirstActive<AudioManager>(); }
    // Moves the wall clock alone; no frames run. The tests call it with the panel closed and
    // reopen it afterwards.
    void Advance(int64_t seconds) {
        eng::WallClock& clock = game.runtime().GetWallClock();
        clock.Set(clock.Now().AddSeconds(seconds));
    }

    PanelSpin* panel = nullptr;
};

TEST(SpinTest, TheDrawSkipsWeightlessSlotsAndSlotsAlreadyWon) {
    Spin spin;
    PanelSpin& panel = *spin.panel;
    // Only slot 2 can be drawn: win it.
    panel._percentReceives = {0, 0, 1, 0, 0, 0};
    // Calls the handler directly, since its result tells whether a spin began.
    ASSERT_TRUE(panel.FreeSpin_OnClick());
    spin.WaitForTheWheel();
    ASSERT_TRUE(panel.SpinRewardInfos()[2].HasReceived);

    panel._percentReceives = {10, 0, 30, 20, 20, 20};
    int counts[6] = {};
    const int draws = 14000;
    for (int i = 0; i < draws; ++i) ++counts[panel.GetRandomReward()];
    EXPECT_EQ(counts[1], 0) << "weight 0";
    EXPECT_EQ(counts[2], 0) << "already won while the panel is open";
    // Slot 2 was won, so its 30 leaves the total and 70 remains: slot 0 gets 10/70, about 0.143,
    // and slot 3 gets 20/70, about 0.286. The margins are about five standard deviations at 14000
    // draws, so chance alone hardly ever fails them.
    EXPECT_NEAR(counts[0] / double(draws), 10.0 / 70.0, 0.015);
    EXPECT_NEAR(counts[3] / double(draws), 20.0 / 70.0, 0.02);

    // Reopening the panel puts every slot back in the draw.
    spin.Close();
    // The same panel object serves each opening, so the reference taken above still holds.
    spin.Open();
    EXPECT_FALSE(panel.SpinRewardInfos()[2].HasReceived);
    panel._percentReceives = {0, 0, 0, 0, 0, 0};
    // -1 stands for no slot, so the result has to be checked before it is used as an index.
    EXPECT_EQ(panel.GetRandomReward(), -1) << "nothing to draw, no spin";
    EXPECT_FALSE(panel.FreeSpin_OnClick());
}

TEST(SpinTest, TheWheelLandsOnTheDrawnSlotAndPaysWhenItStops) {
    Spin spin(true);
    PanelSpin& panel = *spin.panel;
    // Coin slots only, so the payment is coins.
    panel._percentReceives = {1, 0, 1, 0, 1, 1};
    const int64_t before = spin.Money();
    ASSERT_TRUE(spin.Press("FreeSpin"));
    ASSERT_TRUE(panel.IsTurning());
    // The slot is fixed before the wheel moves. It is copied here, with the sound's key, to
    // compare once the turn is over.
    const int drawn = panel.IdReward();
    const AudioCueKey sound = panel.AudioKeySpin();
    EXPECT_TRUE(spin.Audio().IsPlaying(sound));
    EXPECT_FALSE(spin.Clickable("SpinClose")) << "closing now would lose the turn";
    // A second spin while the first turns changes neither the slot nor the reward.
    spin.Press("AdSpin");
    EXPECT_EQ(panel.IdReward(), drawn);

    spin.Run(panel._spin->spinTime + 0.1);
    EXPECT_FALSE(panel._spin->spinning);
    EXPECT_NEAR(spin.WheelAngle(), panel._spin->RestAngle(drawn), 0.01f);
    EXPECT_FALSE(spin.Audio().IsPlaying(sound)) << "the spin sound stops with the wheel";
    // The wheel has stopped, but the payment may follow a little later, hence the extra wait
    // before reading the coins.
    spin.Run(1.5);
    EXPECT_EQ(spin.Money(), before + panel._coinReceives[drawn]);
    EXPECT_EQ(spin.File("save.chop")["Gem"], before + panel._coinReceives[drawn]);
    EXPECT_TRUE(panel._uiItemSpinRewards[drawn]->check->ActiveSelf());
    EXPECT_TRUE(spin.Clickable("SpinClose"));
}

TEST(SpinTest, RestAnglesFollowTheSlotsFromTheTop) {
    SpinWheel wheel;
    // The values fit 180 minus 60 per slot, wrapped into one turn: slot 2 gives 60, and slot 5
    // gives -120, which becomes 240.
    EXPECT_FLOAT_EQ(wheel.RestAngle(0), 180.0f);
    EXPECT_FLOAT_EQ(wheel.RestAngle(2), 60.0f);
    EXPECT_FLOAT_EQ(wheel.RestAngle(5), 240.0f);
}

TEST(SpinTest, TheFirstOpeningShowsEachSlotsPrizeAndACoinWhereNoSkinIsLeft) {
    // Each pass boots a new lobby, so the panel really is opened for the first time, with the
    // skins already owned when it fills its slots.
    for (bool secondGroupOwned : {false, true}) {
        SCOPED_TRACE(secondGroupOwned);
        MetaLobby lobby;
        if (secondGroupOwned)
            for (const SkinInfo& skin : SkinConfig::I()->SkinInfos())
                if (skin.IsUnlockBySpin && skin.SkinGroup == 1)
                    lobby.Save().SkinDatas[static_cast<int>(skin.TypeSkin)] = true;
        ASSERT_TRUE(lobby.Press("LuckySpin"));
        lobby.Run(1.0);
        PanelSpin& panel = *UIManager::I()->GetPanel<PanelSpin>();
        for (size_t i = 0; i < panel._uiItemSpinRewards.size(); ++i) {
            SCOPED_TRACE(i);
            UIItemSpinReward& card = *panel._uiItemSpinRewards[i];
            const SpinRewardInfo& info = panel.SpinRewardInfos()[i];
            // _configs tells what the slot gives now and info.Type what it was set up as. Coin in
            // the first with Skin in the second is a skin slot that ran out of skins.
            if (panel._configs[i] == TypeSpinReward::Coin) {
                if (info.Type == TypeSpinReward::Skin) {
                    EXPECT_EQ(card.Icon()->sprite, panel._iconCoin) << "no skin left: the coin";
                    EXPECT_TRUE(card._tmp->Owner().ActiveSelf());
                }
                EXPECT_EQ(card._tmp->text, std::to_string(info.Count));
                continue;
            }
            const SkinInfo* skin = SkinConfig::I()->Get(info.IDItem);
            ASSERT_NE(skin, nullptr);
            EXPECT_EQ(card.Icon()->sprite, skin->Icon) << "the skin to win, not the authored gift";
            EXPECT_FALSE(card._tmp->Owner().ActiveSelf());
        }
    }
}

TEST(SpinTest, ASkinSlotWithNothingLeftToWinPaysCoins) {
    Spin spin;
    // Every spin skin of the second group owned: the slots that offer them turn into coins.
    for (const SkinInfo& skin : SkinConfig::I()->SkinInfos())
        if (skin.IsUnlockBySpin && skin.SkinGroup == 1) spin.Save().SkinDatas[static_cast<int>(skin.TypeSkin)] = true;
    // The skins were marked owned while the panel was open; reopening makes it work out the slots
    // again.
    spin.Close();
    spin.Open();
    PanelSpin& panel = *spin.panel;
    eng::Image* icon = panel._uiItemSpinRewards[3]->Icon();
    EXPECT_EQ(icon->sprite, panel._iconCoin);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 0.85f);
    // Slot 1 draws on other skins, so owning the second group must not turn it into coins.
    EXPECT_NE(panel._uiItemSpinRewards[1]->Icon()->sprite, panel._iconCoin) << "slot 1 still offers its skin";

    const std::vector<bool> owned = spin.Save().SkinDatas;
    const int64_t before = spin.Money();
    panel._percentReceives = {0, 0, 0, 1, 0, 0};
    ASSERT_TRUE(spin.Press("FreeSpin"));
    spin.WaitForTheWheel();
    EXPECT_EQ(spin.Money(), before + panel._coinReceives[3]);
    EXPECT_EQ(spin.Save().SkinDatas, owned);
}

TEST(SpinTest, ASkinSlotUnlocksItsSkinAndShowsIt) {
    Spin spin;
    PanelSpin& panel = *spin.panel;
    const int skin = panel.SpinRewardInfos()[1].IDItem;
    // The skin must be locked beforehand, or finding it owned afterwards would prove nothing.
    ASSERT_FALSE(spin.Save().SkinDatas[skin]);
    const int64_t before = spin.Money();
    panel._percentReceives = {0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(spin.Press("FreeSpin"));
    spin.Run(panel._spin->spinTime + 0.2);
    EXPECT_TRUE(spin.game.Shown("ReceiveSkin"));
    // The save already holds the skin while the pop-up is still on screen; it does not wait for
    // the pop-up to go.
    EXPECT_EQ(spin.File("save.chop")["SkinDatas"][skin], true);
    EXPECT_EQ(spin.Money(), before);
    spin.Run(2.5);
    EXPECT_FALSE(spin.game.Shown("ReceiveSkin"));
}

TEST(SpinTest, VideoSpinsAreCountedPerDay) {
    Spin spin(true);
    for (int left = 3; left > 0; --left) {
        EXPECT_EQ(spin.TextOf("SpinsLeft"), std::to_string(left));
        ASSERT_TRUE(spin.Press("AdSpin")) << left << " left";
        // The next press needs a wheel at rest, so each turn is run to its end.
        spin.WaitForTheWheel();
    }
    EXPECT_EQ(spin.TextOf("SpinsLeft"), "0");
    EXPECT_FALSE(spin.Clickable("AdSpin"));
    spin.Close();
    // From noon to about one o'clock: reopening on the same date must not refill the spins. The 24
    // hours further down change the date and bring back all three.
    spin.Advance(3600);
    spin.Open();
    EXPECT_FALSE(spin.Clickable("AdSpin")) << "the same day";
    spin.Close();
    spin.Advance(24 * 3600);
    spin.Open();
    EXPECT_TRUE(spin.Clickable("AdSpin")) << "a new day";
    EXPECT_EQ(spin.TextOf("SpinsLeft"), "3");
}

TEST(SpinTest, TheFreeSpinWaitsItsHoursAndShowsTheTimeLeft) {
    Spin spin;
    ASSERT_TRUE(spin.Press("FreeSpin"));
    spin.WaitForTheWheel();
    EXPECT_FALSE(spin.Clickable("FreeSpin"));
    // The wait is four hours, and the seconds the turn took have already brought the display below
    // 4h00m.
    EXPECT_EQ(spin.TextOf("Left"), "3h59m");
    spin.Close();
    spin.Advance(90 * 60);
    spin.Open();
    EXPECT_FALSE(spin.Clickable("FreeSpin"));
    const std::string left = spin.TextOf("Left");
    // 90 minutes off four hours leaves 2h30m less the seconds run so far, so the minute shown may
    // fall on either side.
    EXPECT_TRUE(left == "2h29m" || left == "2h30m") << left;
    spin.Close();
    // Together with the 90 minutes before, this makes four and a half hours, past the four-hour
    // wait.
    spin.Advance(3 * 3600);
    spin.Open();
    EXPECT_TRUE(spin.Clickable("FreeSpin"));
}

}  // namespace
