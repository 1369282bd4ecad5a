/*
 * Fills one wheel card: the picture, its scale and its tint go to the image found in OnCreate, so
 * Init must come after that. Coin text and won mark are shown or hidden as whole objects.
 */
#include "game/progression/UIItemSpinReward.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIItemSpinReward::OnCreate() { _icon = Owner().GetComponentInChildren<eng::Image>(true); }

void UIItemSpinReward::Init(const std::string& icon, float scaleIcon, int count, bool isSkin) {
    if (eng::Image* image = _icon.Get()) {
        image->GetTransform().SetLocalScale(glm::vec3(scaleIcon));
        image->sprite = icon;
    }
    if (!isSkin)
        SetCountText(count);
    else
        HideCoinText();
}

void UIItemSpinReward::SetCountText(int count) {
    if (!_tmp) return;
    _tmp->Owner().SetActive(true);
    _tmp->text = std::to_string(count);
}

void UIItemSpinReward::SetReceived(bool isReceive) {
    // Halving red, green and blue dims a won slot, while alpha stays 1 so the picture does not
    // turn transparent.
    if (_icon) _icon->color = isReceive ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f);
    if (check) check->SetActive(isReceive);
}

void UIItemSpinReward::HideCoinText() {
    if (_tmp) _tmp->Owner().SetActive(false);
}
