/*
 * Lays out the best-deal panel under the UI root: a card with the character preview, a price
 * beside its coin, and the two answers to the offer. The panel script on the root object receives
 * the price text and both button objects as pointers, and the button callbacks lead back into that
 * same script.
 */
#include "app/BestDealScreenBuilder.h"

#include "app/Icons.h"
#include "app/MetaScreenKit.h"
#include "app/PreviewBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/progression/PanelBestDeal.h"

using namespace ScreenKit;
using namespace MetaScreenKit;

void BestDealScreenBuilder::Build(eng::SceneObject& uiRoot, const ShowRewarded& rewarded) {
    auto* offer = Panel<PanelBestDeal>(uiRoot, "PanelBestDeal");
    offer->_showRewarded = rewarded;
    eng::SceneObject& card = Card(*offer, "BEST DEAL", {900, 1250}, {0, 60}, {0.85f, 0.25f, 0.55f, 1.0f});
    Icon(card, "Stage", "spotlight", {560, 560}, {0, 220}, {1.0f, 0.78f, 0.35f, 0.6f});
    eng::SceneObject* view = Child(card, "Preview");
    Place(*view, {560, 560}, {0, 220});
    auto* raw = view->AddComponent<eng::RawImage>();
    raw->texture = PreviewBuilder::kTexture;
    raw->keepAlpha = true;
    // The preview is only looked at, so it takes no part in pointer hits.
    raw->raycastTarget = false;

    eng::Text* worth = Label(card, "Worth", "WORTH", 48, {300, 70}, {-90, -130});
    worth->color = kInk;
    worth->outlineWidth = 0.0f;
    worth->shadow = false;
    Icon(card, "Coin", "coin", {64, 64}, {70, -130}, kGold);
    // Left-aligned clear of the coin, however many digits.
    eng::Text* price = Label(card, "Price", "0", 60, {240, 80}, {236, -130});
    price->color = kInk;
    price->outlineWidth = 0.0f;
    price->shadow = false;
    // The box is 240 wide around x 236, so it starts at 116, while the coin ends at 70 + 32 = 102:
    // the gap stays 14 whatever the price.
    price->alignment = eng::TextAlignment::Left;
    offer->_tmpPrice = price;

    // The callback keeps the raw panel pointer, which fits because the button sits inside that
    // panel's own card.
    eng::Button* take = LabelButton(card, "GetSkin", "FREE", {520, 160}, {0, -320}, kOrange,
                                    [offer] { offer->GetSkin_OnClick(); }, {0.5f, 0.5f}, Icons::Video);
    offer->_btnGetSkin = &take->Owner();
    eng::Button* decline = LabelButton(card, "NoThanks", "NO THANKS", {400, 110}, {0, -500}, kGrey,
                                       [offer] { offer->NoThanks_OnClick(); });
    offer->_btnNoThanks = &decline->Owner();
    Modal(*offer, decline);
}
