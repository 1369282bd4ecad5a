#pragma once
// One slot's card on the lucky-spin wheel: its picture, its coins and the mark of a won slot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

class UIItemSpinReward : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Text> _tmp;  // optional
    eng::Ref<eng::SceneObject> check;

    // Finds the card's picture: the first image on the card or below it.
    void OnCreate() override;

    void Init(const std::string& icon, float scaleIcon, int count, bool isSkin);
    void SetCountText(int count);
    void SetReceived(bool isReceive);
    void HideCoinText();

    // The card's picture, looked up on first use: the panel may fill its cards before they were
    // ever created themselves (the first opening of the wheel).
    eng::Image* Icon();

private:
    eng::Ref<eng::Image> _icon;
};
