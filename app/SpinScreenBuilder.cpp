/*
 * Builds the lucky spin panel from a SpinTable: a turning wheel with its prizes, a free spin on a
 * timer, an ad spin with a daily count, and a popup for a won skin. BuildWheel makes the slots and
 * fills the panel's prize lists; Build then adds the buttons, whose clicks all go to PanelSpin.
 * The ad spin depends on whether a rewarded callback was given. The money board must exist before
 * the flying coins that use it, and the popup is made last so that it covers the rest.
 */
#include "app/SpinScreenBuilder.h"

#include "app/Icons.h"
#include "app/MetaScreenKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ButtonClockCount.h"
#include "game/progression/ButtonDayCount.h"
#include "game/progression/MetaTables.h"
#include "game/progression/PanelSpin.h"
#include "game/progression/SpinWheel.h"
#include "game/progression/UIItemSpinReward.h"
#include "game/progression/UIReceiveSkin.h"
#include "game/ui/CoinEffect.h"
#include "game/ui/UIMoneyBoard.h"

#include <cmath>
#include <glm/trigonometric.hpp>

using namespace ScreenKit;
using namespace MetaScreenKit;

namespace {

// Not the disc's own radius, which is 380. Slot centres are placed at 0.62 of this, about 205 from
// the middle.
constexpr float kWheelRadius = 330.0f;

void BuildWheel(eng::SceneObject& card, const SpinTable& table, PanelSpin& spin) {
    eng::Image* rim = Icon(card, "WheelRim", "circle", {820, 820}, {0, 120}, kGold);
    eng::Image* disc = Icon(rim->Owner(), "Wheel", "wheel6", {760, 760}, {0, 0});
    auto* wheel = disc->Owner().AddComponent<SpinWheel>();
    const int slots = static_cast<int>(table.slots.size());
    // Only the disc turns. The slots are its children and go round with it, while the rim is its
    // parent and stays still.
    wheel->content = &disc->GetTransform();
    // The table must hold at least one slot for this angle to mean anything; six slots give 60
    // degrees each.
    wheel->anglePerItem = 360.0f / static_cast<float>(slots);
    wheel->spinTime = table.spinTime;
    spin._spin = wheel;
    for (int i = 0; i < slots; ++i) {
        const SpinSlot& slot = table.slots[i];
        // The wheel comes to rest at 180 - anglePerItem * i for slot i: that puts the slot under the
        // pointer at the top when it sits at anglePerItem * i - 90 on the disc.
        const float at = wheel->anglePerItem * static_cast<float>(i) - 90.0f;
        // With six slots, slot 0 is at -90, the bottom of the disc, and the wheel's rest at 180
        // brings it to the top. Slot 1 is at -30, and a rest at 120 brings it to 90, the top
        // again.
        const glm::vec2 position = kWheelRadius * 0.62f * glm::vec2(std::cos(glm::radians(at)), std::sin(glm::radians(at)));
        eng::SceneObject* holder = Child(disc->Owner(), "Slot" + std::to_string(i));
        Place(*holder, {220, 220}, position);
        // Turns the slot so that it reads upright when it wins: slot 0 is tilted by -180, which
        // the wheel's rest at 180 cancels, and slot 1 by -120, cancelled by 120.
        holder->GetTransform().SetLocalEulerAngles({0, 0, at - 90.0f});
        Icon(*holder, "Icon", slot.icon, {120, 120}, {0, 20});
        auto* item = holder->AddComponent<UIItemSpinReward>();
        eng::Text* coins = Label(*holder, "Coins", std::to_string(slot.coins), 44, {200, 60}, {0, -60});
        item->_tmp = coins;
        item->check = &Icon(*holder, "Check", "tick", {90, 90}, {0, 20}, kGreen)->Owner();
        // The tick lies over the slot's icon, so it starts hidden.
        item->check->SetActive(false);
        spin._uiItemSpinRewards.emplace_back(item);
        // These lists run in parallel with the reward items: index i means the same slot in each,
        // so every pass must add to all four. The weights are passed on as the table gives them,
        // not scaled to a total.
        spin._configs.push_back(slot.type);
        spin._coinReceives.push_back(slot.coins);
        spin._percentReceives.push_back(slot.weight);
    }
    // A child of the card rather than of the disc, so it does not turn. The wheel's centre is at
    // 120, and 420 above it is 10 beyond the rim's edge.
    Icon(card, "Pointer", "wheel_pin", {90, 130}, {0, 120 + 420}, kRed);
}

UIReceiveSkin* BuildReceiveSkin(eng::SceneObject& panel) {
    eng::SceneObject* popup = Child(panel, "ReceiveSkin");
    eng::RectTransform::Of(*popup).FillParent();
    FullScreenImage(*popup, "Shade", {0, 0, 0, 0.6f});
    auto* receive = popup->AddComponent<UIReceiveSkin>();
    eng::SceneObject* center = Child(*popup, "Center");
    Place(*center, {400, 400}, {0, 0});
    Icon(*center, "Glow", "glow", {400, 400}, {0, 0}, kGold);
    receive->_imgSkin = Icon(*center, "Skin", "gift", {300, 300}, {0, 0});
    Label(*center, "Caption", "NEW SKIN!", 60, {400, 80}, {0, -200});
    // The glow, skin and caption hang from this transform, so they can be moved or scaled together
    // without the shade.
    receive->_center = &center->GetTransform();
    popup->SetActive(false);
    return receive;
}

}  // namespace

void SpinScreenBuilder::Build(eng::SceneObject& uiRoot, const SpinTable& table, const ShowRewarded& rewarded) {
    auto* spin = Panel<PanelSpin>(uiRoot, "PanelSpin");
    eng::SceneObject& panel = spin->Owner();
    spin->_iconCoin = table.iconCoin;
    spin->_showRewarded = rewarded;
    eng::SceneObject& card = Card(*spin, "LUCKY SPIN", {1000, 1500}, {0, -40}, kBlue);
    BuildWheel(card, table, *spin);

    // The free spin plays the wheel's ratchet, no click.
    eng::Button* free = &Silence(*LabelButton(card, "FreeSpin", "SPIN", {420, 150}, {-230, -520}, kGreen, [] {}));
    auto* clock = free->Owner().AddComponent<ButtonClockCount>();
    clock->_hoursUnlock = table.freeSpinHours;
    // While locked the button wears a grey face with the time left on it, the same rounded button.
    eng::Image* board = Picture(free->Owner(), "Clock", "button", {420, 150}, {0, 0}, kGrey);
    // The board has the button's full size and is its child, so it covers the SPIN face whenever
    // it is active.
    clock->_clockBoard = &board->Owner();
    // ScreenKit's Icon takes a glyph and a single size, unlike the sprite icons used elsewhere
    // here, so it is named in full.
    ScreenKit::Icon(board->Owner(), "ClockIcon", Icons::Lock, 58, {-130, 10})->outlineColor = {0.30f, 0.31f, 0.36f, 1.0f};
    clock->_tmpClock = Label(board->Owner(), "Left", "4h0m", 62, {260, 120}, {40, 9});
    clock->_tmpClock->outlineColor = {0.30f, 0.31f, 0.36f, 1.0f};
    board->Owner().SetActive(false);
    // The free spin locks for its hours only when a turn really started, in one claim with its prize.
    spin->_btnClockCount = clock;
    // The button was created with an empty handler, so this listener is what makes it ask for a
    // turn.
    free->onClick.AddListener([spin] { spin->FreeSpin_OnClick(); });

    eng::Button* ad = LabelButton(card, "AdSpin", "SPIN", {420, 150}, {230, -520}, kOrange,
                                  [spin] { spin->WatchAdsSpin_OnClick(); }, {0.5f, 0.5f}, Icons::Video);
    auto* perDay = ad->Owner().AddComponent<ButtonDayCount>();
    perDay->_numberPerDay = table.adSpinsPerDay;
    perDay->_tmpCount = Label(ad->Owner(), "SpinsLeft", "3", 40, {80, 60}, {170, 45});
    spin->_btnDayCount = perDay;
    // Without a rewarded callback the button is hidden but still built, so the panel's reference
    // to its day count is set either way.
    ad->Owner().SetActive(static_cast<bool>(rewarded));
    // Alone, the free spin takes the middle.
    if (!rewarded) eng::RectTransform::Of(free->Owner()).SetAnchoredPosition({0, -520});

    eng::Button* close = LabelButton(card, "SpinClose", "CLOSE", {360, 110}, {0, -680}, kGrey,
                                     [spin] { spin->Close_Click(); });
    spin->_waitWhileTurning = {eng::Ref<eng::Button>(close)};
    Modal(*spin, close);

    UIMoneyBoard* money = MoneyBoard(panel);
    spin->_coinEffect = FlyingCoins(panel, *money);
    spin->_uIReceiveSkin = BuildReceiveSkin(panel);
}
