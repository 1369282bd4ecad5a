#include "app/InGameScreenBuilder.h"

#include "app/ScreenKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/RateUs.h"
#include "game/ui/UIBoneStatus.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIScale.h"

#include <string>

using namespace ScreenKit;

namespace {

const glm::vec4 kBoneRed{0.90f, 0.20f, 0.15f, 1.0f};
const glm::vec4 kGold{1.0f, 0.82f, 0.15f, 1.0f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

eng::SceneObject* Hidden(eng::SceneObject& object) {
    object.SetActive(false);
    return &object;
}

// The stick takes the whole lower part of the screen; the background jumps to where the finger lands.
eng::SceneObject* BuildJoystick(PanelInGame& hud) {
    eng::SceneObject* area = Child(hud.Owner(), "InGameJoystick");
    Place(*area, {1080, 900}, {0, 450}, {0.5f, 0.0f});
    area->AddComponent<eng::Image>()->color = kClear;
    auto* joystick = area->AddComponent<eng::Joystick>();
    joystick->mode = eng::Joystick::Mode::Floating;
    eng::Image* background = Box(*area, "JoystickBackground", {320, 320}, {0, -100}, {1, 1, 1, 0.25f});
    background->raycastTarget = false;
    eng::Image* handle = Box(background->Owner(), "JoystickHandle", {140, 140}, {0, 0}, {1, 1, 1, 0.6f});
    handle->raycastTarget = false;
    joystick->background = &eng::RectTransform::Of(background->Owner());
    joystick->handle = &eng::RectTransform::Of(handle->Owner());
    hud._joystick = joystick;
    return area;
}

// A vertical bar on the right that fills downward as the ground nears, with the arrow beside it.
eng::SceneObject* BuildProgressBar(PanelInGame& hud) {
    eng::SceneObject* bar = Child(hud.Owner(), "ProgressBar");
    Place(*bar, {60, 1000}, {-90, 0}, {1.0f, 0.5f});
    auto* progress = bar->AddComponent<UIProgressBar>();
    Box(*bar, "BarBack", {60, 1000}, {0, 0}, kGrey)->raycastTarget = false;
    eng::Image* fill = Box(*bar, "BarFill", {60, 1000}, {0, 0}, kGold);
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Vertical;
    fill->fillOrigin = 1;
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    eng::Image* arrow = Box(*bar, "BarArrow", {60, 44}, {-70, 500}, kWhite);
    arrow->raycastTarget = false;
    eng::Text* metres = Label(*bar, "Metres", "300m", 56, {260, 80}, {-40, 560});
    progress->_arrowRange = {500.0f, -500.0f};
    progress->_arrow = &eng::RectTransform::Of(arrow->Owner());
    progress->_fill = fill;
    progress->_tmp = metres;
    hud._uIProgressBar = progress;
    return bar;
}

// The silhouette under the reload button; each group's indicator is lit red by its first break.
eng::SceneObject* BuildBoneStatus(PanelInGame& hud) {
    eng::SceneObject* silhouette = Child(hud.Owner(), "BoneStatus");
    Place(*silhouette, {240, 420}, {150, -420}, {0.0f, 1.0f});
    auto* status = silhouette->AddComponent<UIBoneStatus>();
    eng::Image* shape = Box(*silhouette, "Silhouette", {240, 420}, {0, 0}, {1, 1, 1, 0.15f});
    shape->sprite = "bone_silhouette";
    shape->raycastTarget = false;
    auto indicator = [&](const char* name, glm::vec2 size, glm::vec2 position) {
        eng::Image* image = Box(*silhouette, name, size, position, kBoneRed);
        image->raycastTarget = false;
        return Hidden(image->Owner());
    };
    status->_skullBreak = indicator("SkullBreak", {90, 90}, {0, 160});
    status->_handBreak = indicator("HandBreak", {230, 34}, {0, 80});
    status->_hipBreak = indicator("HipBreak", {110, 120}, {0, 40});
    status->_pevisBreak = indicator("PevisBreak", {110, 60}, {0, -50});
    status->_legBreak = indicator("LegBreak", {100, 150}, {0, -150});
    hud._uiBoneStatus = status;
    return silhouette;
}

void BuildInGame(eng::SceneObject& root) {
    auto* hud = Panel<PanelInGame>(root, "PanelInGame");
    eng::SceneObject& panel = hud->Owner();
    // First, so every other control lies on top of the stick's area.
    eng::SceneObject* joystick = BuildJoystick(*hud);
    eng::SceneObject* bar = BuildProgressBar(*hud);
    eng::SceneObject* bones = BuildBoneStatus(*hud);

    eng::Image* xray = Box(panel, "XRay", {420, 420}, {0, 0}, {1, 1, 1, 0.25f});
    xray->sprite = "xray_frame";
    xray->raycastTarget = false;
    hud->_uiXRay = Hidden(xray->Owner());

    eng::Text* rating = Label(panel, "StatusBreak", "", 96, {960, 150}, {0, -260}, {0.5f, 1.0f});
    rating->color = kGold;
    hud->_tmpStatusBreak = rating;
    Hidden(rating->Owner());

    eng::Button* reload = LabelButton(panel, "Reload", "RELOAD", {240, 110}, {150, -100}, kBlue,
                                      [hud] { hud->Reload_OnClick(); }, {0.0f, 1.0f});
    PopIn(*hud, reload->Owner());

    // A bonus level has no distance to count or bones to break, and is steered by dragging anywhere.
    eng::Text* hint = Label(panel, "BonusHint", "DRAG TO STEER", 64, {900, 100}, {0, 300}, {0.5f, 0.0f});
    hud->_activeInBonusLevels = {Hidden(hint->Owner())};
    hud->_deactiveInBonusLevels = {joystick, bar, bones};
}

void BuildRateUs(eng::SceneObject& root) {
    auto* prompt = Panel<PanelRateUs>(root, "PanelRateUs");
    eng::SceneObject& panel = prompt->Owner();
    // On the panel's own object, so a rating closes the whole prompt.
    auto* rate = panel.AddComponent<RateUs>();
    rate->GreyStar = "star_grey";
    rate->YellowStar = "star_yellow";

    FullScreenImage(panel, "Shade", kShade);
    eng::Image* card = Box(panel, "RateCard", {900, 1040}, {0, 0}, {0.15f, 0.17f, 0.22f, 1.0f});
    eng::SceneObject& body = card->Owner();
    PopIn(*prompt, body);
    Label(body, "Title", "ENJOYING BONEFALL?", 70, {820, 110}, {0, 400});
    Label(body, "Subtitle", "Tap a star to rate the game", 44, {820, 80}, {0, 300});
    for (int i = 0; i < 5; ++i) {
        eng::Image* star =
            Box(body, "Star" + std::to_string(i), {140, 140}, {-320.0f + 160.0f * i, 120}, kWhite);
        star->sprite = rate->GreyStar;
        rate->starImages.emplace_back(star);
    }
    eng::Text* coins = Label(body, "RateCoins", "+750", 60, {400, 90}, {0, -20});
    coins->color = kGold;
    rate->coinTxt = Hidden(coins->Owner());

    // Their clicks are bound by the star row itself.
    eng::Button* store = LabelButton(body, "RateStore", "RATE", {500, 140}, {0, -180}, kGreen, [] {});
    store->interactable = false;
    Hidden(store->Owner());
    rate->btnRate = store;
    eng::Button* submit = LabelButton(body, "RateSubmit", "SUBMIT", {500, 140}, {0, -180}, kBlue, [] {});
    Hidden(submit->Owner());
    rate->btnRate2 = submit;

    eng::Button* close = LabelButton(body, "RateClose", "X", {110, 110}, {380, 450}, kGrey,
                                     [prompt] { prompt->Close_OnCLick(); });
    rate->btnX = Hidden(close->Owner());
    eng::Button* later = LabelButton(body, "RemindLater", "LATER", {400, 110}, {0, -390}, kGrey,
                                     [prompt] { prompt->Close_OnCLick(); });
    prompt->_btnRemindLater = &later->Owner();
}

}  // namespace

void InGameScreenBuilder::Build(eng::SceneObject& uiRoot) {
    BuildInGame(uiRoot);
    BuildRateUs(uiRoot);
}
