/*
 * Lays out the home, bonus-level, settings and pause panels under the user-interface root. Each
 * build function makes the panel's component first, hangs the widgets on that component's object
 * and gives the buttons callbacks that capture the component, so a click ends in one of the
 * panel's own methods. Components that change the picture later, such as the level progress and
 * the setting toggles, are handed their images and objects through fields here. Within a panel,
 * children added later lie over earlier ones, so the order of the calls is also the stacking
 * order.
 */
#include "app/HomeScreenBuilder.h"

#include "app/Icons.h"
#include "app/ScreenKit.h"
#include "app/SoundAssets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/ToogleSoundObjects.h"
#include "game/ui/PanelHome.h"
#include "game/ui/PanelHomeBonus.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/UILevelBoard.h"
#include "game/ui/UILevelProgress.h"
#include "game/ui/UIMoneyBoard.h"
#include "game/ui/UIScale.h"
#include "game/ui/UIScaleButton.h"

using namespace ScreenKit;

namespace {

// Anchors are fractions of the parent with y pointing up, so offsets from kTop are negative to
// come down into the screen and those from kBottom are positive.
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kBottom{0.5f, 0.0f};

// Builds a bar with five level slots on it, between the picture of the current group on the left
// and the next one on the right. UILevelProgress gets pointers to the parts it works with.
void BuildLevelStrip(eng::SceneObject& parent) {
    eng::SceneObject* strip = Child(parent, "LevelProgress");
    Place(*strip, {900, 140}, {0, -330}, kTop);
    auto* progress = strip->AddComponent<UILevelProgress>();
    Picture(*strip, "LineBack", "bar_well", {760, 34}, {0, 0}, {0.10f, 0.10f, 0.22f, 0.55f});
    eng::Image* line = Picture(*strip, "Line", "bar_fill", {740, 22}, {0, 0}, kGold);
    // Filled lets a part of the bar be shown without squashing the sprite. At 740 by 22 inside a
    // well of 760 by 34, it leaves a rim of 10 at the ends and 6 above and below.
    line->type = eng::Image::Type::Filled;
    progress->_fill = line;
    // Five stops in even quarters for the five slots made below; a change to the number of slots
    // has to be made in both places.
    progress->_fillConfigs = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    eng::Image* current = Picture(*strip, "CurrentGroup", "", {124, 124}, {-455, 0});
    eng::Image* next = Picture(*strip, "NextGroup", "", {124, 124}, {455, 0});
    // Keeps pictures that are not square from being stretched to fill the 124 by 124 box.
    current->preserveAspect = next->preserveAspect = true;
    progress->_currentLevelImg = current;
    progress->_nextLevelImg = next;
    // Slot centres run from -320 for j = 0 through 0 for j = 2 to 320 for j = 4. The outer slots
    // end at 362, short of the group pictures, which begin at 455 - 62 = 393.
    for (int j = 0; j < 5; ++j) {
        eng::Image* slot = Picture(*strip, "Slot" + std::to_string(j), "slot", {84, 84},
                                   {-320.0f + 160.0f * j, 0}, {0.72f, 0.75f, 0.84f, 1});
        eng::SceneObject& object = slot->Owner();
        eng::Image* pass = Picture(object, "Pass", "slot", {84, 84}, {0, 0}, kGreen);
        Icon(pass->Owner(), "Check", Icons::Check, 50, {0, 3});
        // The pass mark, the current marker and the coin all start switched off, which leaves a
        // plain grey slot.
        pass->Owner().SetActive(false);
        eng::SceneObject* now = Child(object, "Current");
        Place(*now, {120, 120}, {0, 0});
        // The glow reaches 95 from the slot's centre, while the neighbour's edge is 160 - 42 = 118
        // away, so it does not spill onto the next slot.
        Picture(*now, "Glow", "glow", {190, 190}, {0, 0}, {1.0f, 0.9f, 0.4f, 0.8f});
        Picture(*now, "Face", "slot", {116, 116}, {0, 0}, kGold);
        Icon(*now, "Marker", Icons::Play, 60, {3, 4}, kWhite)->outlineColor = {0.6f, 0.35f, 0.0f, 1.0f};
        now->SetActive(false);
        Picture(object, "CoinBonus", "coin", {62, 62}, {0, 78})->Owner().SetActive(false);
        // Appended in loop order, so item j is the j-th slot from the left.
        progress->_allProgressItems.emplace_back(&object);
    }
}

// A round icon button with its name under it, on the home screen's sides.
void SideButton(eng::SceneObject& panel, const char* name, const char* caption, uint32_t icon, glm::vec2 at,
                glm::vec2 anchor, const glm::vec4& color, std::function<void()> onClick) {
    eng::Button* button = IconButton(panel, name, icon, 150, at, color, std::move(onClick), anchor);
    // A child of the button, so it moves and hides with it.
    Label(button->Owner(), "Name", caption, 40, {200, 60}, {0, -98});
}

void BuildHome(eng::SceneObject& root) {
    auto* home = Panel<PanelHome>(root, "PanelHome");
    eng::SceneObject& panel = home->Owner();
    // The joystick area the player walks with once the round starts; first, so the buttons lie on it.
    eng::SceneObject* area = Child(panel, "JoystickArea");
    Place(*area, {1080, 900}, {0, 450}, kBottom);
    // Fully transparent: nothing is seen, yet the area has a graphic for touches to land on.
    area->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
    area->SetActive(false);
    home->_panelJoystick = area;

    Picture(panel, "LevelRibbon", "ribbon", {660, 150}, {0, -180}, kBlue, kTop);
    eng::Text* caption = Label(panel, "LevelBoard", "LEVEL 1", 96, {460, 120}, {0, -170}, kTop);
    caption->outlineColor = {0.07f, 0.20f, 0.45f, 1.0f};
    // Find goes by name, so this string has to match the one given to Label above.
    panel.GetTransform().Find("LevelBoard")->Owner().AddComponent<UILevelBoard>()->_tmp = caption;
    BuildLevelStrip(panel);
    MoneyBoard(panel, "HomeMoney");

    // PopIn works on the holder and UIScaleButton sits on the button inside, so the two effects
    // have separate objects. Versus below has no UIScaleButton and takes PopIn directly.
    eng::SceneObject* holder = Holder(panel, "PlayHolder", {600, 210}, {0, 420}, kBottom);
    eng::Button* play = LabelButton(
        *holder, "Play", "PLAY", {600, 210}, {0, 0}, kGreen, [home] { home->StartGame_OnClick(); },
        {0.5f, 0.5f}, Icons::Play);
    play->Owner().AddComponent<UIScaleButton>();
    MainButton(*play);
    PopIn(*home, *holder);
    // The reload into versus answers at once: no click.
    eng::Button* versus = &Silence(*LabelButton(
        panel, "Versus", "VERSUS", {440, 150}, {0, 210}, kPurple, [home] { home->PVP_Onclick(); }, kBottom,
        Icons::Versus));
    PopIn(*home, versus->Owner());
    IconButton(panel, "Settings", Icons::Settings, 130, {105, -100}, kBlue,
               [home] { home->Setting_OnClick(); }, {0.0f, 1.0f});

    // The side buttons mirror each other through their anchors: x is 110 from the left edge or
    // -110 from the right. Rows are 220 apart because a name reaches 128 below its button's
    // centre: SHOP's ends at 932, just above the top of SPIN at 915.
    SideButton(panel, "Shop", "SHOP", Icons::Shop, {110, 1060}, {0.0f, 0.0f}, kBlue, [home] { home->Shop_OnClick(); });
    SideButton(panel, "LuckySpin", "SPIN", Icons::Spin, {110, 840}, {0.0f, 0.0f}, kPurple,
               [home] { home->Spin_OnClick(); });
    SideButton(panel, "DailyReward", "GIFT", Icons::Gift, {-110, 1060}, {1.0f, 0.0f}, kGreen,
               [home] { home->DailyReward_Onclick(); });
}

// Play has the same size and place as on the home panel, but starts the round through the bonus
// panel.
void BuildHomeBonus(eng::SceneObject& root) {
    auto* bonus = Panel<PanelHomeBonus>(root, "PanelHomeBonus");
    eng::SceneObject& panel = bonus->Owner();
    Ribbon(panel, "Title", "BONUS LEVEL", 760, {0, -200}, kOrange, kTop);
    eng::Text* hint =
        Label(panel, "Hint", "Swipe through the doors that grow your coins", 56, {860, 170}, {0, -370}, kTop);
    hint->overflow = eng::Text::Overflow::Wrap;
    eng::SceneObject* holder = Holder(panel, "PlayHolder", {600, 210}, {0, 420}, kBottom);
    eng::Button* play = LabelButton(
        *holder, "Play", "PLAY", {600, 210}, {0, 0}, kGreen, [bonus] { bonus->StartGame_OnClick(); },
        {0.5f, 0.5f}, Icons::Play);
    play->Owner().AddComponent<UIScaleButton>();
    MainButton(*play);
    PopIn(*bonus, *holder);
}

// A round toggle of a saved setting: its icon when on, the crossed-out one when off. The toggle
// plays its own click.
void SettingToggle(eng::SceneObject& card, const char* name, const char* caption, TypeToogle type,
                   BoolEventChannelSO* channel, uint32_t on, uint32_t off, glm::vec2 at) {
    eng::Button* button = IconButton(card, name, on, 150, at, kBlue, [] {});
    // Drops whatever IconButton attached, the empty callback included. This has to come before the
    // AddListener at the end, which would otherwise be removed as well.
    button->onClick.RemoveAllListeners();
    Label(button->Owner(), "Name", caption, 40, {240, 60}, {0, -105});
    eng::SceneObject* onIcon = &button->Owner().GetTransform().Find("Icon")->Owner();
    // Both factors scale the button size of 150 used above, giving a glyph of 84 raised by 7.5; a
    // new button size must be changed here too.
    eng::Text* offIcon = Icon(button->Owner(), "IconOff", off, 150 * 0.56f, {0, 150 * 0.05f},
                              {0.80f, 0.82f, 0.90f, 1.0f});
    if (off == on) {
        // The font has no crossed-out form of this one: a stroke across it says "off", as on the others.
        eng::Image* stroke = Picture(offIcon->Owner(), "Stroke", "pill", {14, 104}, {0, -2}, {0.80f, 0.82f, 0.90f, 1.0f});
        // The stroke hangs on the off icon, so it shows and hides together with it.
        stroke->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        // A thin line in the button's own blue, turned along with its parent. It covers -12 to -6
        // across the stroke, whose edge is at -7, and so cuts a gap between the stroke and the
        // glyph.
        Picture(stroke->Owner(), "Edge", "pill", {6, 104}, {-9, 0}, ScreenKit::kBlue);
    }
    auto* toggle = button->Owner().AddComponent<ToogleSoundObjects>();
    toggle->_type = type;
    toggle->_boolEventChannelSO = channel;
    // The order counts: the icon for on comes first, the one for off second.
    toggle->_objectOnOff = {onIcon, &offIcon->Owner()};
    button->onClick.AddListener([toggle] { toggle->ClickMe(); });
}

void BuildSetting(eng::SceneObject& root) {
    auto* setting = Panel<PanelSetting>(root, "PanelSetting");
    eng::SceneObject& panel = setting->Owner();
    // Made before the card so that it lies behind it; only the card pops in.
    FullScreenImage(panel, "Shade", kShade);
    eng::Image* card = Card(panel, "Card", {860, 900}, {0, 0});
    PopIn(*setting, card->Owner());
    Ribbon(card->Owner(), "Title", "SETTINGS", 700, {0, 430}, kBlue);
    SoundAssets sounds = SoundAssets::Get(eng::Runtime::Require().Assets());
    // The toggles stand 250 apart, just enough for their name boxes of 240.
    SettingToggle(card->Owner(), "Sound", "SOUND", TypeToogle::ToogleSound, sounds.soundSetting, Icons::Sound,
                  Icons::SoundOff, {-250, 230});
    SettingToggle(card->Owner(), "Music", "MUSIC", TypeToogle::TooggleMusic, sounds.musicSetting, Icons::Music,
                  Icons::MusicOff, {0, 230});
    // Vibration passes no channel, and gives the same glyph twice, which is what makes
    // SettingToggle draw the stroke.
    SettingToggle(card->Owner(), "Vibration", "VIBRATE", TypeToogle::ToogleHapic, nullptr, Icons::Vibration,
                  Icons::Vibration, {250, 230});
    LabelButton(
        card->Owner(), "RateUs", "RATE US", {560, 150}, {0, -140}, kOrange,
        [setting] { setting->RateUs_OnClick(); }, {0.5f, 0.5f}, Icons::Star);
    eng::Button* close = LabelButton(
        card->Owner(), "Close", "CLOSE", {560, 150}, {0, -310}, kGrey,
        [setting] { setting->Close_OnClick(); }, {0.5f, 0.5f}, Icons::Close);
    Modal(*setting, close);
}

}  // namespace

void HomeScreenBuilder::Build(eng::SceneObject& uiRoot) {
    BuildHome(uiRoot);
    BuildHomeBonus(uiRoot);
    BuildSetting(uiRoot);
    // The pause panel gets its component but no widgets here.
    Panel<PanelPause>(uiRoot, "PanelPause");
}
