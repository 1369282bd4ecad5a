#pragma once
// One card of the shop: the skin's picture and price, and the buttons that fit its state (buy, watch
// an advertisement, go to the spin, wear, take off). The card itself previews the skin.
#include "engine/core/Ref.h"
#include "game/ui/ShowRewarded.h"

#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace eng
class SkinInfo;

class UIItemSkin : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::SceneObject> _goSelected;
    eng::Ref<eng::SceneObject> _goNotBuy;
    eng::Ref<eng::Image> _avatar;
    eng::Ref<eng::Text> _tmpPrice;
    eng::Ref<eng::Text> _tmpCountWatchAds;
    eng::Ref<eng::SceneObject> _btnRemove;
    eng::Ref<eng::SceneObject> _btnSpin;
    eng::Ref<eng::SceneObject> _btnSelect;
    eng::Ref<eng::SceneObject> _btnBuy;
    eng::Ref<eng::SceneObject> _btnWatchAds;
    ShowRewarded _showRewarded;

    // Finds the card's own button.
    void OnCreate() override;

    void LoadUI(const SkinInfo* skinInfo);
    const SkinInfo* Info() const { return _info; }

    void Preview_OnClick();
    // Takes the price and owns the skin in one save; with too few coins nothing changes.
    void Buy_OnClick();
    void Select_OnClick();
    void Remove_OnClick();
    void Spin_OnClick();
    void WatchAds_OnClick();

private:
    void OnAdWatched();

    eng::Ref<eng::Button> _btn;
    const SkinInfo* _info = nullptr;
};
