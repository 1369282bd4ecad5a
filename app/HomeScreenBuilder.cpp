#include "app/HomeScreenBuilder.h"

#include "app/ScreenKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelHome.h"
#include "game/ui/PanelHomeBonus.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/UILevelBoard.h"
#include "game/ui/UILevelProgress.h"
#include "game/ui/UIScale.h"
#include "game/ui/UIScaleButton.h"

using namespace ScreenKit;

namespace {

const glm::vec4 kPurple{0.55f, 0.30f, 0.80f, 1.0f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};

void BuildLevelStrip(eng::SceneObject& parent) {
    eng::SceneObject* strip = Child(parent, "LevelProgress");
    Place(*strip, {900, 140}, {0, -260}, {0.5f, 1.0f});
    auto* progress = strip->AddComponent<UILevelProgress>();
    progress->_currentLevelImg = Box(*strip, "CurrentGroup", {110, 110}, {-500, 0}, {1, 1, 1, 1});
    progress->_nextLevelImg = Box(*strip, "NextGroup", {110, 110}, {500, 0}, {1, 1, 1, 1});
    eng::Image* line = Box(*strip, "Line", {720, 16}, {0, 0}, {1.0f, 0.8f, 0.2f, 1.0f});
    line->type = eng::Image::Type::Filled;
    progress->_fill = line;
    progress->_fillConfigs = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int j = 0; j < 5; ++j) {
        eng::Image* slot =
            Box(*strip, "Slot" + std::to_string(j), {80, 80}, {-320.0f + 160.0f * j, 0}, kGrey);
        eng::SceneObject& object = slot->Owner();
        Box(object, "Pass", {60, 60}, {0, 0}, kGreen)->Owner().SetActive(false);
        Box(object, "Current", {96, 96}, {0, 0}, {1.0f, 0.8f, 0.2f, 1.0f})->Owner().SetActive(false);
        Box(object, "CoinBonus", {50, 50}, {0, 70}, {1.0f, 0.85f, 0.1f, 1.0f})->Owner().SetActive(false);
        progress->_allProgressItems.emplace_back(&object);
    }
}

void BuildHome(eng::SceneObject& root) {
    auto* home = Panel<PanelHome>(root, "PanelHome");
    eng::SceneObject& panel = home->Owner();
    // The joystick area the player walks with once the round starts; first, so the buttons lie on it.
    eng::SceneObject* area = Child(panel, "JoystickArea");
    Place(*area, {1080, 900}, {0, 450}, {0.5f, 0.0f});
    area->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
    area->SetActive(false);
    home->_panelJoystick = area;

    eng::Text* caption = Label(panel, "LevelBoard", "LEVEL 1", 90, {800, 120}, {0, -140}, {0.5f, 1.0f});
    panel.GetTransform().Find("LevelBoard")->Owner().AddComponent<UILevelBoard>()->_tmp = caption;
    BuildLevelStrip(panel);

    eng::Button* play = LabelButton(panel, "Play", "PLAY", {560, 180}, {0, 420}, kGreen,
                                    [home] { home->StartGame_OnClick(); }, {0.5f, 0.0f});
    play->Owner().AddComponent<UIScaleButton>();
    PopIn(*home, play->Owner());
    eng::Button* versus = LabelButton(panel, "Versus", "VERSUS", {360, 130}, {-260, 200}, kPurple,
                                      [home] { home->PVP_Onclick(); }, {0.5f, 0.0f});
    PopIn(*home, versus->Owner());
    LabelButton(panel, "Settings", "SETTINGS", {360, 130}, {260, 200}, kBlue,
                [home] { home->Setting_OnClick(); }, {0.5f, 0.0f});
    LabelButton(panel, "Shop", "SHOP", {300, 130}, {-340, 640}, kBlue, [home] { home->Shop_OnClick(); },
                {0.5f, 0.0f});
    LabelButton(panel, "LuckySpin", "SPIN", {300, 130}, {0, 640}, kPurple, [home] { home->Spin_OnClick(); },
                {0.5f, 0.0f});
    LabelButton(panel, "DailyReward", "DAILY", {300, 130}, {340, 640}, kGreen,
                [home] { home->DailyReward_Onclick(); }, {0.5f, 0.0f});
}

void BuildHomeBonus(eng::SceneObject& root) {
    auto* bonus = Panel<PanelHomeBonus>(root, "PanelHomeBonus");
    eng::SceneObject& panel = bonus->Owner();
    Label(panel, "Title", "BONUS LEVEL", 100, {900, 140}, {0, -200}, {0.5f, 1.0f});
    Label(panel, "Hint", "Swipe through the doors that grow your coins", 44, {900, 80}, {0, -330},
          {0.5f, 1.0f});
    eng::Button* play = LabelButton(panel, "Play", "PLAY", {560, 180}, {0, 420}, kGreen,
                                    [bonus] { bonus->StartGame_OnClick(); }, {0.5f, 0.0f});
    play->Owner().AddComponent<UIScaleButton>();
    PopIn(*bonus, play->Owner());
}

void BuildSetting(eng::SceneObject& root) {
    auto* setting = Panel<PanelSetting>(root, "PanelSetting");
    eng::SceneObject& panel = setting->Owner();
    FullScreenImage(panel, "Shade", kShade);
    eng::Image* card = Box(panel, "Card", {860, 900}, {0, 0}, {0.15f, 0.17f, 0.22f, 1.0f});
    PopIn(*setting, card->Owner());
    Label(card->Owner(), "Title", "SETTINGS", 80, {700, 120}, {0, 340});
    LabelButton(card->Owner(), "RateUs", "RATE US", {500, 140}, {0, -120}, kBlue,
                [setting] { setting->RateUs_OnClick(); });
    LabelButton(card->Owner(), "Close", "CLOSE", {500, 140}, {0, -300}, kGrey,
                [setting] { setting->Close_OnClick(); });
}

}  // namespace

void HomeScreenBuilder::Build(eng::SceneObject& uiRoot) {
    BuildHome(uiRoot);
    BuildHomeBonus(uiRoot);
    BuildSetting(uiRoot);
    Panel<PanelPause>(uiRoot, "PanelPause");
}
