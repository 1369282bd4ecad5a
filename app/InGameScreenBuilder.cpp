#include "app/InGameScreenBuilder.h"

#include "app/Icons.h"
#include "app/RatingWordColor.h"
#include "app/RoundCoinCounter.h"
#include "app/ScreenKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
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

const glm::vec4 kBoneRed{1.0f, 0.22f, 0.18f, 1.0f};
const glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
const glm::vec4 kDarkGlass{0.05f, 0.04f, 0.14f, 0.45f};
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kTopLeft{0.0f, 1.0f};

// Returns the object it switched off, so a part can be hidden and stored in a field in one
// expression.
eng::SceneObject* Hidden(eng::SceneObject& object) {
    object.SetActive(false);
    return &object;
}

// The stick takes the whole lower part of the screen; the background jumps to where the finger lands.
eng::SceneObject* BuildJoystick(PanelInGame& hud) {
    eng::SceneObject* area = Child(hud.Owner(), "InGameJoystick");
    Place(*area, {1080, 900}, {0, 450}, {0.5f, 0.0f});
    // Invisible, but it gives the stick's area a surface for the finger to land on.
    area->AddComponent<eng::Image>()->color = kClear;
    auto* joystick = area->AddComponent<eng::Joystick>();
    joystick->mode = eng::Joystick::Mode::Floating;
    eng::Image* background =
        Picture(*area, "JoystickBackground", "ring", {320, 320}, {0, -100}, {1, 1, 1, 0.45f});
    Picture(background->Owner(), "Disc", "circle", {280, 280}, {0, 0}, {0.05f, 0.04f, 0.15f, 0.25f});
    // A child of the background, so the handle travels with it when the background jumps to the
    // finger.
    eng::Image* handle =
        Picture(background->Owner(), "JoystickHandle", "button_round", {150, 150}, {0, 0}, {1, 1, 1, 0.85f});
    joystick->background = &eng::RectTransform::Of(background->Owner());
    joystick->handle = &eng::RectTransform::Of(handle->Owner());
    hud._joystick = joystick;
    return area;
}

// The distance meter at the top centre and, beneath it, the bar of the fall: a vertical bar turned
// a quarter, so it fills from the left as the ground nears and its arrow slides to the right.
eng::SceneObject* BuildProgressBar(PanelInGame& hud) {
    eng::SceneObject* meter = Child(hud.Owner(), "Meter");
    Place(*meter, {1080, 400}, {0, -200}, kTop);
    Picture(*meter, "MeterBack", "pill", {340, 120}, {0, 90}, kDarkGlass);
    eng::Text* metres = Label(*meter, "Metres", "300m", 104, {320, 120}, {0, 92});

    eng::SceneObject* bar = Child(*meter, "ProgressBar");
    Place(*bar, {44, 760}, {0, -20});
    // The quarter turn maps a local point (x, y) to (-y, x) on the screen, so the bar's local top
    // becomes its left end. All positions under this object are given in the unturned frame.
    bar->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto* progress = bar->AddComponent<UIProgressBar>();
    Picture(*bar, "BarBack", "bar_well", {52, 776}, {0, 0}, {0.06f, 0.05f, 0.16f, 0.6f});
    eng::Image* fill = Picture(*bar, "BarFill", "bar_fill_v", {34, 760}, {0, 0}, kGold);
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Vertical;
    // Origin 1 is the top of a vertical fill, which the turn has made the left end.
    fill->fillOrigin = 1;
    fill->SetFillAmount(0.0f);
    // Local (-52, 380) lands at (-380, -52) on the screen: below the left end of the bar, with the
    // right-pointing sprite turned to point up at it.
    eng::Image* arrow = Picture(*bar, "BarArrow", "arrow_right", {50, 50}, {-52, 380}, kWhite);
    // From start to finish in local y. The bar is 760 long, so its ends are at 380 and -380, which
    // the turn shows as x = -380 and x = 380. Changing the bar's length means changing this range,
    // the arrow's start and the goal icon.
    progress->_arrowRange = {380.0f, -380.0f};
    progress->_arrow = &eng::RectTransform::Of(arrow->Owner());
    progress->_fill = fill;
    progress->_tmp = metres;
    hud._uIProgressBar = progress;
    // The ground at the far end.
    Icon(*meter, "Goal", Icons::ArrowDown, 54, {420, -20}, kWhite);
    // The number, the bar and the goal icon all hang under the meter, so switching this one object
    // off hides the three.
    return meter;
}

// The skeleton on the left, under the reload button; each group's indicator is lit red by its
// first break.
eng::SceneObject* BuildBoneStatus(PanelInGame& hud) {
    eng::SceneObject* silhouette = Child(hud.Owner(), "BoneStatus");
    // Its top clears the fall bar and the bar's arrow at the start of the fall.
    Place(*silhouette, {240, 420}, {150, -530}, kTopLeft);
    auto* status = silhouette->AddComponent<UIBoneStatus>();
    Picture(*silhouette, "BoneBack", "tile", {250, 440}, {0, 0}, kDarkGlass);
    Picture(*silhouette, "Silhouette", "bone_silhouette", {220, 400}, {0, 0}, {1, 1, 1, 0.9f});
    auto indicator = [&](const char* name, const char* sprite) {
        eng::Image* image = Picture(*silhouette, name, sprite, {220, 400}, {0, 0}, kBoneRed);
        return Hidden(image->Owner());
    };
    status->_skullBreak = indicator("SkullBreak", "bone_skull");
    status->_handBreak = indicator("HandBreak", "bone_arms");
    status->_hipBreak = indicator("HipBreak", "bone_ribs");
    status->_pevisBreak = indicator("PevisBreak", "bone_pelvis");
    status->_legBreak = indicator("LegBreak", "bone_legs");
    hud._uiBoneStatus = status;
    return silhouette;
}

// The coins the fall has paid, top right.
void BuildCoins(eng::SceneObject& panel) {
    eng::Image* board = Picture(panel, "HudCoins", "pill", {280, 96}, {-170, -96}, kDarkGlass, {1.0f, 1.0f});
    auto* counter = board->Owner().AddComponent<RoundCoinCounter>();
    eng::Image* coin = Picture(board->Owner(), "CoinIcon", "coin", {92, 92}, {-108, 2});
    counter->coin = &coin->GetTransform();
    counter->label = Label(board->Owner(), "Coins", "0", 62, {170, 90}, {30, 0});
}

// The X-ray window: a monitor bezel around the X-ray camera's picture, with corner brackets on the
// glass and a tag on top.
void BuildInGame(eng::SceneObject& root) {
    auto* hud = Panel<PanelInGame>(root, "PanelInGame");
    eng::SceneObject& panel = hud->Owner();
    // First, so every other control lies on top of the stick's area.
    eng::SceneObject* joystick = BuildJoystick(*hud);
    eng::SceneObject* meter = BuildProgressBar(*hud);
    eng::SceneObject* bones = BuildBoneStatus(*hud);
    BuildCoins(panel);
    hud->_uiXRay = InGameScreenBuilder::BuildXRayWindow(panel);
    hud->_tmpStatusBreak = InGameScreenBuilder::BuildRatingWord(panel);

    // The HUD clicks for the first press only: a second one while the round reloads does nothing.
    eng::Button* reload = &Silence(*IconButton(
        panel, "Reload", Icons::Reload, 130, {105, -100}, kBlue, [hud] { hud->Reload_OnClick(); }, kTopLeft));
    PopIn(*hud, reload->Owner());

    // A bonus level has no distance to count or bones to break, and is steered by dragging anywhere.
    eng::Text* hint = Label(panel, "BonusHint", "DRAG TO STEER", 72, {900, 110}, {0, 300}, {0.5f, 0.0f});
    hud->_activeInBonusLevels = {Hidden(hint->Owner())};
    hud->_deactiveInBonusLevels = {joystick, meter, bones};
    hud->_hiddenAtEnd = {joystick, meter, &hint->Owner()};
}

void BuildRateUs(eng::SceneObject& root) {
    auto* prompt = Panel<PanelRateUs>(root, "PanelRateUs");
    eng::SceneObject& panel = prompt->Owner();
    // On the panel's own object, so a rating closes the whole prompt.
    auto* rate = panel.AddComponent<RateUs>();
    rate->GreyStar = "star_grey";
    rate->YellowStar = "star_yellow";

    FullScreenImage(panel, "Shade", kShade);
    eng::Image* card = Card(panel, "RateCard", {900, 1040}, {0, 0});
    eng::SceneObject& body = card->Owner();
    PopIn(*prompt, body);
    Ribbon(body, "Title", "ENJOYING BONEFALL?", 860, {0, 470}, kOrange);
    Ink(body, "Subtitle", "Tap a star to rate the game", 52, {760, 80}, {0, 300});
    for (int i = 0; i < 5; ++i) {
        eng::Image* star =
            Box(body, "Star" + std::to_string(i), {140, 140}, {-320.0f + 160.0f * i, 120}, kWhite);
        star->sprite = rate->GreyStar;
        rate->starImages.emplace_back(star);
    }
    eng::Text* coins = Label(body, "RateCoins", "+750", 70, {400, 90}, {0, -20});
    coins->color = kGold;
    rate->coinTxt = Hidden(coins->Owner());

    // Their clicks are bound by the star row itself.
    eng::Button* store = LabelButton(
        body, "RateStore", "RATE", {520, 150}, {0, -180}, kGreen, [] {}, {0.5f, 0.5f}, Icons::ThumbUp);
    store->interactable = false;
    Hidden(store->Owner());
    rate->btnRate = store;
    eng::Button* submit = LabelButton(body, "RateSubmit", "SUBMIT", {520, 150}, {0, -180}, kBlue, [] {});
    Hidden(submit->Owner());
    rate->btnRate2 = submit;

    // Putting the prompt away makes no sound.
    eng::Button* close = &Silence(*IconButton(body, "RateClose", Icons::Close, 110, {400, 400}, kRed,
                                              [prompt] { prompt->Close_OnCLick(); }));
    rate->btnX = Hidden(close->Owner());
    eng::Button* later = &Silence(*LabelButton(body, "RemindLater", "LATER", {420, 120}, {0, -380}, kGrey,
                                               [prompt] { prompt->Close_OnCLick(); }));
    prompt->_btnRemindLater = &later->Owner();
    Modal(*prompt, later);
    BackButton(panel, *close);
}

}  // namespace

eng::SceneObject* InGameScreenBuilder::BuildXRayWindow(eng::SceneObject& panel) {
    eng::Image* frame = Picture(panel, "XRay", "xray_frame", {420, 420}, {0, 0});
    eng::SceneObject& window = frame->Owner();
    Box(window, "XRayScreen", {382, 382}, {0, 0}, {0.02f, 0.06f, 0.12f, 1.0f})->raycastTarget = false;
    eng::SceneObject* view = Child(window, "XRayView");
    Place(*view, {380, 380}, {0, 0});
    auto* raw = view->AddComponent<eng::RawImage>();
    raw->texture = "xray";
    raw->raycastTarget = false;
    Picture(window, "XRayGlass", "xray_glass", {420, 420}, {0, 0});
    eng::Image* tag = Picture(window, "XRayTag", "pill", {170, 60}, {0, 214}, {0.95f, 0.22f, 0.30f, 1.0f});
    Label(tag->Owner(), "Caption", "X-RAY", 40, {150, 50}, {0, 2})->outlineWidth = 3.0f;
    return Hidden(window);
}

eng::Text* InGameScreenBuilder::BuildRatingWord(eng::SceneObject& panel) {
    eng::Text* rating = Label(panel, "StatusBreak", "", 128, {760, 190}, {70, -640}, kTop);
    rating->color = kGold;
    rating->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 7.0f});
    panel.AddComponent<RatingWordColor>()->label = rating;
    Hidden(rating->Owner());
    return rating;
}

// Each call adds both panels again, so call it once for a root. The prompt is built second and so
// lies over the HUD.
void InGameScreenBuilder::Build(eng::SceneObject& uiRoot) {
    BuildInGame(uiRoot);
    BuildRateUs(uiRoot);
}
