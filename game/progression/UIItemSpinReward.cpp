/*
 * Draws one wheel card: picture and scale, the coin count, and the grey tint and mark of a won
 * slot. The picture is reached through Icon(), which keeps what it found.
 */
#include "game/progression/UIItemSpinReward.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIItemSpinReward::OnCreate() { Icon(); }

eng::Image* UIItemSpinReward::Icon() {
    if (!_icon) _icon = Owner().GetComponentInChildren<eng::Image>(true);
    return _icon.Get();
}

void UIItemSpinReward::Init(const std::string& icon, float scaleIcon, int count, bool isSkin) {
    if (eng::Image* image = Icon()) {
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
    // Undoes HideCoinText when a card that showed a skin is filled with coins.
    _tmp->Owner().SetActive(true);
    _tmp->text = std::to_string(count);
}

void UIItemSpinReward::SetReceived(bool isReceive) {
    // Both states set the colour, so false also removes an earlier tint.
    if (eng::Image* icon = Icon()) icon->color = isReceive ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f);
    if (check) check->SetActive(isReceive);
}

void UIItemSpinReward::HideCoinText() {
    if (_tmp) _tmp->Owner().SetActive(false);
}
