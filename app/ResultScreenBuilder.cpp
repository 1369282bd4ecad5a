/*
 * Builds three result screens: the win card with its bone tally, the bonus wheel and the
 * leaderboard. Each builder creates its panel component, lays pictures, labels and buttons under
 * it, and stores the parts the panel works with in the panel's fields; the buttons call back into
 * the panel through a captured pointer. Both win screens also get the rewarded callback and pair a
 * large video button with a plain Take button. Numbers set in different places have to agree, such
 * as the marker's ranges and the coloured zones, or the sector boxes and the arrow.
 */
#include "app/ResultScreenBuilder.h"

#include "app/Icons.h"
#include "app/ReplayScreen.h"
#include "app/ScreenKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/ArrowWheelBonus.h"
#include "game/levels/ItemWheelBonus.h"
#include "game/levels/Tag.h"
#include "game/support/AutoRotate.h"
#include "game/ui/CoinEffect.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelGameWinBonus.h"
#include "game/ui/PanelLeaderBoard.h"
#include "game/ui/UIItemRank.h"
#include "game/ui/UIMoneyBoard.h"
#include "game/ui/UIScale.h"
#include "game/ui/UIScaleButton.h"

#include <cmath>
#include <string>
#include <vector>

using namespace ScreenKit;

namespace {

const glm::vec4 kBone{0.80f, 0.78f, 0.74f, 1.0f};
const glm::vec4 kNight{0.10f, 0.10f, 0.24f, 1.0f};
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kBottom{0.5f, 0.0f};

// Works on buttons that have a child named Caption holding a Text, as those made by LabelButton
// here do.
eng::Text* ButtonCaption(eng::Button& button) {
    return button.GetTransform().Find("Caption")->Owner().GetComponent<eng::Text>();
}

// The player's figure: one image per bone, lit green when it broke.
void BoneFigure(eng::SceneObject& card, PanelGameWin& win) {
    struct Piece {
        TypeBone bone;
        glm::vec2 size;
        glm::vec2 position;
    };
    // The eleven bones the figure shows, placed from its middle with y upward. A bone missing here
    // gets no image in the panel's dictionary.
    const Piece pieces[] = {
        {TypeBone::Skull, {90, 90}, {0, 230}},          {TypeBone::Ribs, {150, 150}, {0, 100}},
        {TypeBone::Pelvic, {130, 60}, {0, -10}},        {TypeBone::Hand_Left_1, {40, 110}, {-110, 110}},
        {TypeBone::Hand_Left_2, {36, 100}, {-110, 0}},  {TypeBone::Hand_Right_1, {40, 110}, {110, 110}},
        {TypeBone::Hand_Right_2, {36, 100}, {110, 0}},  {TypeBone::Leg_Left_1, {46, 130}, {-40, -110}},
        {TypeBone::Leg_Left_2, {40, 120}, {-40, -240}}, {TypeBone::Leg_Right_1, {46, 130}, {40, -110}},
        {TypeBone::Leg_Right_2, {40, 120}, {40, -240}},
    };
    eng::SceneObject* figure = Child(card, "BoneFigure");
    // The figure's back spans -395 to -65 across the card and the tally rows begin at -20, so the
    // two columns do not touch.
    Place(*figure, {300, 560}, {-230, -18});
    Picture(*figure, "FigureBack", "tile", {330, 590}, {0, 0}, {0.88f, 0.86f, 0.84f, 1.0f});
    for (const Piece& piece : pieces) {
        const char* sprite = piece.bone == TypeBone::Skull    ? "skull"
                             : piece.bone == TypeBone::Ribs   ? "ribcage"
                             : piece.bone == TypeBone::Pelvic ? "pelvis"
                                                              : "bone";
        eng::Image* image =
            Picture(*figure, "Bone_" + ToString(piece.bone), sprite, piece.size, piece.position, kBone);
        // The skull and the ribcage keep their proportions; the limbs share one sprite that is
        // stretched to each piece's size.
        image->preserveAspect = piece.bone == TypeBone::Skull || piece.bone == TypeBone::Ribs;
        win._typeBoneImageDictionary.Set(piece.bone, image);
    }
}

// One tally row of a bone group: its name and how many of its bones broke.
eng::Text* TallyRow(eng::SceneObject& card, const char* name, const char* caption, float y) {
    eng::SceneObject* row = Child(card, std::string("Tally") + name);
    // Rows are 92 high and the caller steps y by 110, which leaves a gap of 18.
    Place(*row, {440, 92}, {200, y});
    Picture(*row, "RowBack", "tile", {440, 92}, {0, 0}, {0.90f, 0.88f, 0.86f, 1.0f});
    eng::Text* title = Ink(*row, "Name", caption, 50, {260, 80}, {-70, 4});
    title->alignment = eng::TextAlignment::Left;
    eng::Text* count = Label(*row, "Count", "x0", 60, {140, 80}, {140, 4});
    count->color = kOrange;
    count->outlineColor = {0.45f, 0.20f, 0.0f, 1.0f};
    return count;
}

// The bar the marker sweeps: x2 at the ends, x3 nearer the middle, x4 in the middle.
UICollectXRandom* MarkerBar(eng::SceneObject& panel) {
    eng::Image* bar = Box(panel, "MarkerBar", {820, 90}, {0, -150}, kGreen);
    bar->sprite = "pill";
    bar->type = eng::Image::Type::Sliced;
    eng::SceneObject& object = bar->Owner();
    auto* marker = object.AddComponent<UICollectXRandom>();
    // The marker's travel and value ranges are in the bar's own units and must match the boxes
    // below: the x3 zone is 500 wide for -250 to 250, the x4 zone 160 wide for -80 to 80. A marker
    // at 100 therefore stands on orange, outside the red. The travel stops 10 short of each end of
    // the 820 wide bar.
    marker->_rangleMove = {-400.0f, 400.0f};
    marker->_timeMove = 1.0f;
    marker->_rangleValueX3 = {-250.0f, 250.0f};
    marker->_rangleValueX4 = {-80.0f, 80.0f};
    Box(object, "ZoneX3", {500, 90}, {0, 0}, kOrange)->raycastTarget = false;
    Box(object, "ZoneX4", {160, 90}, {0, 0}, kRed)->raycastTarget = false;
    Picture(object, "Gloss", "pill", {800, 30}, {0, 22}, {1, 1, 1, 0.25f});
    // Captions sit mid-zone: 165 is halfway between 80 and 250, and 330 halfway between 250 and
    // the bar's end at 410.
    const struct {
        const char* text;
        float x;
    } captions[] = {{"x2", -330}, {"x3", -165}, {"x4", 0}, {"x3", 165}, {"x2", 330}};
    for (const auto& caption : captions) Label(object, "Zone", caption.text, 54, {130, 90}, {caption.x, 2});
    eng::Image* needle = Picture(object, "Marker", "pill", {30, 140}, {-400, 0}, kWhite);
    // A quarter turn clockwise makes the right-pointing arrow point down at the bar.
    Picture(needle->Owner(), "Tip", "arrow_right", {56, 56}, {0, 92}, kWhite)
        ->GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    marker->_objectMove = &needle->Rect();
    return marker;
}

void BuildGameWin(eng::SceneObject& root, const ShowRewarded& rewarded) {
    auto* win = Panel<PanelGameWin>(root, "PanelGameWin");
    win->_showRewarded = rewarded;
    eng::SceneObject& panel = win->Owner();
    FullScreenImage(panel, "Shade", kShade);
    Picture(panel, "Rays", "rays", {1300, 1300}, {0, -300}, {1.0f, 0.9f, 0.5f, 0.35f}, kTop);
    eng::Text* title = Label(panel, "Title", "YOU WIN!", 150, {900, 190}, {0, -200}, kTop);
    title->color = kGold;
    title->outlineColor = {0.45f, 0.18f, 0.0f, 1.0f};
    PopIn(*win, title->Owner());

    eng::Image* card = Card(panel, "Breaks", {980, 700}, {0, 290});
    PopIn(*win, card->Owner());
    Ribbon(card->Owner(), "Header", "BONES BROKEN", 700, {0, 350}, kBlue);
    BoneFigure(card->Owner(), *win);
    win->_tmpSkull = TallyRow(card->Owner(), "Skull", "SKULL", 220);
    win->_tmpRibs = TallyRow(card->Owner(), "Ribs", "RIBS", 110);
    win->_tmpPelvic = TallyRow(card->Owner(), "Pelvic", "PELVIS", 0);
    win->_tmpHand = TallyRow(card->Owner(), "Hand", "ARMS", -110);
    win->_tmpLeg = TallyRow(card->Owner(), "Leg", "LEGS", -220);

    win->_uICollectXRandom = MarkerBar(panel);

    // Stacked from the bottom edge, Multiply covers 465 to 655, Take 290 to 430 and the replay
    // button, whose place is set in ReplayScreen, 150 to 270. Moving one means checking the
    // others.
    eng::Button* multiply = LabelButton(
        panel, "Multiply", "$0", {640, 190}, {0, 560}, kOrange, [win] { win->CollectBonus_OnClick(); },
        kBottom, Icons::Video);
    multiply->Owner().AddComponent<UIScaleButton>();
    VideoBadge(*multiply);
    win->_tmpWinBonus = ButtonCaption(*multiply);
    win->_btn_CollectBonus = &multiply->Owner();
    eng::Button* take = LabelButton(
        panel, "Take", "TAKE $0", {480, 140}, {0, 360}, kBlue, [win] { win->NoThanks_OnClick(); }, kBottom);
    win->_tmpNoThanks = ButtonCaption(*take);
    win->_btn_NoThanks = &take->Owner();
    // Back takes the coins as the plain button does; it never plays an ad.
    Modal(*win, take);
    MainButton(*take);

    UIMoneyBoard* board = MoneyBoard(panel);
    FlyingCoins(panel, *board);
    ReplayScreen::AddButton(panel);
}

// The wheel turns clockwise under an arrow fixed at the top. Each sector is a tagged box on the rim,
// turned to face outward, and the arrow's trigger takes the value of the sector that last reached it.
// The arrow is narrow enough that a sector centred under it is the only one it touches.
void BuildWheel(eng::SceneObject& panel, PanelGameWinBonus& bonus) {
    // This is the order round the wheel, and the count sets the slice: eight values give 45
    // degrees each. Turning clockwise brings them to the arrow first to last.
    const std::vector<int> values = {2, 3, 5, 2, 4, 3, 10, 2};
    const glm::vec2 centre{0.0f, 150.0f};
    const float sectorRadius = 255.0f;  // the sector boxes span the rim from 190 to 320
    eng::Image* wheel = Box(panel, "Wheel", {640, 640}, centre, kWhite);
    wheel->sprite = "wheel";
    eng::SceneObject& object = wheel->Owner();
    auto* rotate = object.AddComponent<AutoRotate>();
    // Positive z angles turn counter-clockwise here, so -1 is clockwise.
    rotate->_dirRotate = {0.0f, 0.0f, -1.0f};
    rotate->_speedRotate = 240.0f;
    const float slice = 360.0f / static_cast<float>(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Sector i is centred (i + 1/2) slices counter-clockwise from the top.
        float degrees = slice * (static_cast<float>(i) + 0.5f);
        float angle = glm::radians(degrees);
        // Counter-clockwise from the top means x is minus the sine: sector 0 at 22.5 degrees lands
        // near (-98, 236), up and to the left, and sector 7 at 337.5 near (98, 236). The arrow
        // thus starts over the border between them.
        glm::vec2 at(-std::sin(angle) * sectorRadius, std::cos(angle) * sectorRadius);
        const std::string caption = "x" + std::to_string(values[i]);
        eng::Text* label = Label(object, "Sector" + std::to_string(i), caption, 72, {240, 130}, at);
        label->color = glm::vec4(1.0f);
        eng::SceneObject& sector = label->Owner();
        sector.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        sector.SetTag(Tag::WheelBonusItem);
        // Value and caption come from the same entry, so the number painted is the number the
        // sector carries.
        sector.AddComponent<ItemWheelBonus>()->_value = values[i];
        sector.AddComponent<eng::BoxCollider2D>();
    }
    // Fully transparent, it does the sensing, while the pin drawn below is what the player sees.
    // It is 90 high and centred 330 above the wheel's middle, so it reaches from 285 to 375 and
    // overlaps the sector boxes, which end at 320, by 35.
    eng::Image* arrow = Box(panel, "Arrow", {50, 90}, centre + glm::vec2(0.0f, 330.0f), {1, 1, 1, 0});
    arrow->raycastTarget = false;
    Picture(panel, "Pin", "wheel_pin", {80, 120}, centre + glm::vec2(0.0f, 320.0f), kRed);
    // A trigger reports the overlap without pushing the sectors; ArrowWheelBonus sits on the same
    // object to receive it.
    arrow->Owner().AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    bonus._arrowWheelBonus = arrow->Owner().AddComponent<ArrowWheelBonus>();
    bonus._wheelRotate = rotate;
}

void BuildGameWinBonus(eng::SceneObject& root, const ShowRewarded& rewarded) {
    auto* bonus = Panel<PanelGameWinBonus>(root, "PanelGameWinBonus");
    bonus->_showRewarded = rewarded;
    eng::SceneObject& panel = bonus->Owner();
    FullScreenImage(panel, "Shade", kShade);
    Picture(panel, "Rays", "rays", {1300, 1300}, {0, -250}, {1.0f, 0.9f, 0.5f, 0.3f}, kTop);
    eng::Text* title = Label(panel, "Title", "BONUS COMPLETE!", 120, {1000, 170}, {0, -220}, kTop);
    title->color = kGold;
    title->outlineColor = {0.45f, 0.18f, 0.0f, 1.0f};
    PopIn(*bonus, title->Owner());
    // Between the title and the wheel's pin.
    bonus->_tmpMoneyBonus = Label(panel, "MoneyBonus", "+0", 90, {600, 110}, {0, -362}, kTop);
    BuildWheel(panel, *bonus);

    eng::Button* multiply = LabelButton(
        panel, "Multiply", "$0", {640, 190}, {0, 520}, kOrange, [bonus] { bonus->CollectBonus_OnClick(); },
        kBottom, Icons::Video);
    multiply->Owner().AddComponent<UIScaleButton>();
    VideoBadge(*multiply);
    bonus->_tmpWinBonus = ButtonCaption(*multiply);
    bonus->_btn_CollectBonus = &multiply->Owner();
    eng::Button* take = LabelButton(
        panel, "Take", "TAKE $0", {480, 140}, {0, 320}, kBlue, [bonus] { bonus->NoThanks_OnClick(); },
        kBottom);
    bonus->_tmpNoThanks = ButtonCaption(*take);
    bonus->_btn_NoThanks = &take->Owner();
    Modal(*bonus, take);
    MainButton(*take);

    // No replay button here, unlike the other win screen, and no flying coins, so the board
    // returned is not kept.
    MoneyBoard(panel);
}

// One leaderboard row: rank on the left, name, score on the right.
UIItemRank* Row(eng::SceneObject& parent, const char* name, glm::vec4 color) {
    eng::Image* background = Box(parent, name, {900, 96}, {0, 0}, color);
    background->sprite = "tile";
    background->type = eng::Image::Type::Sliced;
    background->raycastTarget = false;
    eng::SceneObject& object = background->Owner();
    auto* row = object.AddComponent<UIItemRank>();
    // A pill wide enough for a four-digit rank.
    Picture(object, "RankBadge", "pill", {132, 74}, {-352, 3}, {0.10f, 0.10f, 0.24f, 0.35f});
    row->_tmpRank = Label(object, "Rank", "0", 44, {124, 80}, {-352, 3});
    eng::Text* label = Label(object, "Name", "", 48, {400, 80}, {-40, 3});
    label->alignment = eng::TextAlignment::Left;
    row->_tmpName = label;
    // Across the 900 wide row the badge covers -418 to -286, the name -240 to 160 and the score
    // 230 to 430, so widening one column takes room from the next.
    row->_tmpScore = Label(object, "Score", "0", 48, {200, 80}, {330, 3});
    return row;
}

eng::RectTransform* RowList(eng::SceneObject& viewport, const char* name) {
    eng::SceneObject* list = Child(viewport, name);
    // No size, centred: a row's anchored position is its local position in the list.
    return &Place(*list, {0, 0}, {0, 0});
}

void BuildLeaderBoard(eng::SceneObject& root) {
    auto* board = Panel<PanelLeaderBoard>(root, "PanelLeaderBoard");
    eng::SceneObject& panel = board->Owner();
    FullScreenImage(panel, "Background", kNight);
    Picture(panel, "Glow", "glow", {1600, 1600}, {0, 200}, {0.35f, 0.30f, 0.85f, 0.45f});

    eng::SceneObject* viewport = Child(panel, "Rows");
    const float view = 1300.0f;
    Place(*viewport, {1080, view}, {0, 40});
    // The rows scroll under the title and the button without showing past the list, by themselves
    // as the player climbs and under a finger or the wheel: the list reaches every row above the
    // player and a little past the last row below, and is shown with the player in the middle.
    const float above = static_cast<float>(board->numberOfItemAbove) * board->itemOffset;
    const float below = static_cast<float>(board->numberOfItemBelow + 2) * board->itemOffset;
    eng::SceneObject* content = MakeScrolling(*viewport, above + view + below);
    // Scrolled down by the height above, the view shows the content from there to 1300 further,
    // and Centre is placed at the middle of that stretch. With 10 rows of 100 above, the view
    // covers 1000 to 2300 and Centre lies at 1650.
    viewport->GetComponent<eng::ScrollRect>()->restOffset = above;
    eng::SceneObject* centre = Child(*content, "Centre");
    Place(*centre, {0, 0}, {0, -(above + view * 0.5f)}, kTop);
    UIItemRank* templ = Row(*centre, "RowTemplate", {0.30f, 0.36f, 0.70f, 1.0f});
    // The template stays hidden and is handed to the panel as the pattern for the list's rows.
    templ->Owner().SetActive(false);
    board->item = templ;
    // Both lists start at Centre's own origin, so a row's offset counts from the player's row
    // whichever list it is in.
    board->parent = RowList(*centre, "Above");
    board->parent_below = RowList(*centre, "Below");
    board->ease = eng::Ease::OutCubic;

    // Made after the lists, so it lies over rows that pass behind it; its size below also exceeds
    // their 900 by 96.
    UIItemRank* player = Row(*centre, "PlayerRow", kOrange);
    player->SetName("YOU");
    eng::RectTransform::Of(player->Owner()).SetSizeDelta({960, 110});
    board->itemPlayer = player;

    // Bars over the ends of the lists keep the scrolling rows off the title and the button.
    Box(panel, "TopBar", {1080, 300}, {0, -150}, {1, 1, 1, 0}, kTop);
    Ribbon(panel, "Title", "LEADERBOARD", 900, {0, -170}, kOrange, kTop);
    Box(panel, "BottomBar", {1080, 320}, {0, 160}, {1, 1, 1, 0}, kBottom);
    eng::Button* next = LabelButton(
        panel, "Next", "NEXT", {560, 190}, {0, 170}, kGreen, [board] { board->Next_OnClick(); }, kBottom,
        Icons::Play);
    next->Owner().AddComponent<UIScaleButton>();
    // NEXT is the one button on this screen, so Back presses it too.
    Modal(*board, next);
    MainButton(*next);
}

}  // namespace

void ResultScreenBuilder::Build(eng::SceneObject& uiRoot, const ShowRewarded& rewarded) {
    BuildGameWin(uiRoot, rewarded);
    BuildGameWinBonus(uiRoot, rewarded);
    BuildLeaderBoard(uiRoot);
}
