#pragma once
// The offer after every fourth level: one still-locked skin, shown on the preview character with
// its coin price, free for watching a rewarded video. Taking it or declining both lead on to the next
// round; the decline is held back for the first 3 s.
#include "engine/core/Ref.h"
#include "game/ui/PanelBase.h"
#include "game/ui/ShowRewarded.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng
class SkinInfo;

class PanelBestDeal : public PanelBase {
public:
    // Authored.
    eng::Ref<eng::SceneObject> _btnNoThanks;
    eng::Ref<eng::SceneObject> _btnGetSkin;
    eng::Ref<eng::Text> _tmpPrice;
    ShowRewarded _showRewarded;

    // Where the result screens go after a won level: the offer when the level number (already moved
    // past the won level) is a multiple of 4 and a skin is left to offer, else straight to the next
    // round.
    static void OfferOrNextRound();

    // Puts the skin on the preview character and shows the offer.
    void Show(const SkinInfo& skinInfo);
    // Holds the decline back for 3 s.
    void ActiveMe(Action callBack) override;

    void GetSkin_OnClick();
    void NoThanks_OnClick();

    const SkinInfo* OfferedSkin() const { return _skinInfo; }

private:
    void NextRound();

    const SkinInfo* _skinInfo = nullptr;
    bool _isLeaving = false;
};
