/*
 * Lays out the skin shop as one panel with a backdrop, title, balance, character preview and
 * scrolling grid, then fills the grid in catalogue order. BuildCard gives each card the full set
 * of buttons, whatever the skin offers, and hands them to a UIItemSkin, which also receives the
 * clicks. Each item joins the panel's list, through which PanelShop can reach the cards. Creation
 * order matters, because later objects draw over earlier ones.
 */
#include "app/ShopScreenBuilder.h"

#include "app/Icons.h"
#include "app/MetaScreenKit.h"
#include "app/PreviewBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/progression/PanelShop.h"
#include "game/progression/SkinInfo.h"
#include "game/ui/NotEnoughCoins.h"
#include "game/ui/UIMoneyBoard.h"
#include "game/progression/UIItemSkin.h"

using namespace ScreenKit;
using namespace MetaScreenKit;

namespace {

const glm::vec2 kTop{0.5f, 1.0f};
// Build sets cards 350 apart across and 250 down, so this size leaves gaps of 20 and 14. Change
// the size and the spacing together.
const glm::vec2 kCardSize{330, 236};

// Needs a button with a child named "Caption" that carries a Text, since the result of Find is
// used at once.
eng::Text* Caption(eng::Button& button) {
    return button.GetTransform().Find("Caption")->Owner().GetComponent<eng::Text>();
}

void BuildCard(eng::SceneObject& grid, const SkinInfo& skin, glm::vec2 position, PanelShop& shop,
               const ShowRewarded& rewarded) {
    const std::string name = skin.Name;
    eng::Image* back = Box(grid, "Card_" + name, kCardSize, position, {1, 1, 1, 1});
    back->sprite = "card";
    eng::SceneObject& card = back->Owner();
    auto* button = card.AddComponent<eng::Button>();
    auto* item = card.AddComponent<UIItemSkin>();
    item->_showRewarded = rewarded;
    eng::Ref<UIItemSkin> ref(item);
    // The card's click handlers capture the Ref and test it first, so a click does nothing once
    // the reference is empty.
    button->onClick.AddListener([ref] {
        if (ref) ref->Preview_OnClick();
    });

    item->_avatar = Icon(card, "Avatar", skin.Icon, {130, 130}, {0, 30});
    eng::Text* title = Label(card, "Name", name, 28, {310, 40}, {0, 94});
    title->color = kInk;
    title->outlineWidth = 0.0f;
    title->shadow = false;
    // A light padlock on a bright badge: it reads on every portrait and on the card.
    eng::Image* lockBadge = Icon(card, "Lock", "circle", {66, 66}, {128, 80}, kOrange);
    Icon(lockBadge->Owner(), "Padlock", "lock", {40, 40}, {0, 1}, kWhite);
    // The padlock is a child of the badge, so switching this one object shows or hides both.
    item->_goNotBuy = &lockBadge->Owner();
    item->_goSelected = &Icon(card, "Worn", "tick", {60, 60}, {-128, 80}, kGreen)->Owner();

    // Two places for the ways to unlock; a skin offers at most two of them.
    glm::vec2 left{-82, -74}, right{82, -74}, size{152, 72};
    const glm::vec2 first = left;
    const bool leftTaken = skin.IsUnlockByGold;
    // Buy holds the left place. Gold and ads put ads on the right; ads and spin put ads left and
    // spin right; a single way to unlock stands on the left. All three at once would put ads and
    // spin both on the right.
    const glm::vec2 adsAt = leftTaken ? right : first;
    const glm::vec2 spinAt = (leftTaken || skin.IsUnlockByAds) ? right : first;

    eng::Button* buy = LabelButton(card, "Buy_" + name, "0", size, left, kGreen, [ref] {
        if (ref) ref->Buy_OnClick();
    });
    item->_btnBuy = &buy->Owner();
    item->_tmpPrice = Caption(*buy);
    // The price stands clear of its coin: the coin on the left, the number in the rest.
    Icon(buy->Owner(), "Coin", "coin", {34, 34}, {-50, 4}, kGold);
    // Narrowed to 92 and moved to x 18, the number spans -28 to 64, while the coin spans -67 to
    // -33 on a button reaching 76 either side.
    eng::RectTransform& priceRect = eng::RectTransform::Of(item->_tmpPrice->Owner());
    priceRect.SetSizeDelta({92, priceRect.SizeDelta().y});
    priceRect.SetAnchoredPosition({18, priceRect.AnchoredPosition().y});

    eng::Button* ads = LabelButton(
        card, "WatchAds_" + name, "0/0", size, adsAt, kOrange,
        [ref] {
            if (ref) ref->WatchAds_OnClick();
        },
        {0.5f, 0.5f}, Icons::Video);
    item->_btnWatchAds = &ads->Owner();
    item->_tmpCountWatchAds = Caption(*ads);

    eng::Button* spin = LabelButton(card, "Spin_" + name, "SPIN", size, spinAt, kBlue, [ref] {
        if (ref) ref->Spin_OnClick();
    });
    item->_btnSpin = &spin->Owner();

    // WEAR and TAKE OFF share one spot and, at 250 wide, also lie across both unlock places, so
    // these buttons overlap unless they are switched to suit the skin's state.
    eng::Button* wear = LabelButton(card, "Select_" + name, "WEAR", {250, 72}, {0, -74}, kBlue, [ref] {
        if (ref) ref->Select_OnClick();
    });
    item->_btnSelect = &wear->Owner();
    eng::Button* remove = LabelButton(card, "Remove_" + name, "TAKE OFF", {250, 72}, {0, -74}, kGrey, [ref] {
        if (ref) ref->Remove_OnClick();
    });
    item->_btnRemove = &remove->Owner();
    // Cards are built in catalogue order, so an item's index here is its skin's index in the
    // catalogue.
    shop._uIItemSkins.emplace_back(item);
}

}  // namespace

void ShopScreenBuilder::Build(eng::SceneObject& uiRoot, const std::vector<SkinInfo>& catalogue,
                              const ShowRewarded& rewarded) {
    auto* shop = Panel<PanelShop>(uiRoot, "PanelShop");
    eng::SceneObject& panel = shop->Owner();
    FullScreenImage(panel, "Backdrop", {0.36f, 0.55f, 0.85f, 1.0f})->sprite = "shop_backdrop";
    Label(panel, "Title", "SHOP", 96, {600, 130}, {0, -110}, kTop);
    UIMoneyBoard* money = MoneyBoard(panel);
    auto* tell = panel.AddComponent<NotEnoughCoins>();
    // The balance text is set here, but the line it goes with is set at the end of Build, as it
    // has to be created after the cards.
    tell->_balance = money->_tmp;
    eng::Button* close = LabelButton(panel, "ShopClose", "X", {120, 120}, {110, -110}, kGrey,
                                     [shop] { shop->Close_OnClick(); }, {0.0f, 1.0f});
    Modal(*shop, close);

    // The preview character, drawn by its own camera.
    eng::Image* stage = Box(panel, "PreviewStage", {440, 440}, {0, -390}, {1.0f, 0.97f, 0.85f, 0.6f}, kTop);
    stage->sprite = "spotlight";
    stage->raycastTarget = false;
    eng::SceneObject* view = Child(stage->Owner(), "Preview");
    Place(*view, {440, 440}, {0, 0});
    auto* raw = view->AddComponent<eng::RawImage>();
    raw->texture = PreviewBuilder::kTexture;
    raw->keepAlpha = true;
    raw->raycastTarget = false;

    // Three to a row, in catalogue order, in a list that scrolls under the preview.
    const size_t rows = (catalogue.size() + 2) / 3;
    // Rows are rounded up: 7 skins give 3 rows and a height of 774. An empty catalogue gives no
    // rows and a height of 24.
    const float height = 250.0f * static_cast<float>(rows) + 24.0f;
    eng::SceneObject* grid = ScrollList(panel, "Cards", 1080, 620, 0, height);
    // The pop-in goes on the grid's parent, so the whole list moves as one and the cards keep
    // their places within it.
    PopIn(*shop, grid->GetTransform().Parent()->Owner());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const float x = -350.0f + 350.0f * static_cast<float>(i % 3);
        // Measured from the middle of the list. With a height of 774 the first row sits at 257,
        // its top edge 12 below the list's top, and the third at -243, its bottom edge 26 above
        // the list's end.
        const float y = height * 0.5f - 130.0f - 250.0f * static_cast<float>(i / 3);
        BuildCard(*grid, catalogue[i], {x, y}, *shop, rewarded);
    }
    // Last, so it shows over the cards.
    eng::Text* line = Label(panel, "NotEnoughCoins", "NOT ENOUGH COINS", 70, {860, 110}, {0, -560}, kTop);
    line->color = {1.0f, 0.45f, 0.40f, 1.0f};
    line->outlineColor = {0.35f, 0.05f, 0.05f, 1.0f};
    line->Owner().SetActive(false);
    tell->_line = line;
}
