#pragma once
// The result screen of a won bonus level: the coins the doors left, and the choice between taking
// them or watching a rewarded video for them times the value of the spinning wheel under its arrow.
//
// The wheel is a widget of this screen: an AutoRotate turns it, and the arrow's trigger takes the value
// of each sector that reaches it (ArrowWheelBonus). The screen reads the arrow every frame for the
// amount it offers and once more when the reward is paid.
#include "engine/core/Ref.h"
#include "game/ui/PanelBase.h"

#include <cstdint>
#include <functional>

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

class ArrowWheelBonus;
class AutoRotate;

class PanelGameWinBonus : public PanelBase {
public:
    // Authored.
    eng::Ref<ArrowWheelBonus> _arrowWheelBonus;
    eng::Ref<AutoRotate> _wheelRotate;
    eng::Ref<eng::Text> _tmpMoneyBonus;
    eng::Ref<eng::Text> _tmpWinBonus;
    eng::Ref<eng::Text> _tmpNoThanks;
    eng::Ref<eng::SceneObject> _btn_NoThanks;
    eng::Ref<eng::SceneObject> _btn_CollectBonus;
    // Plays a rewarded video: the first action runs only when the reward is earned, the second when
    // it is cut short. Empty when there are no videos at all: the multiply button stays hidden.
    std::function<void(Action onEarned, Action onFailed)> _showRewarded;

    // Fills the captions and holds the take button back for 2 s.
    void ActiveMe(Action callBack) override;
    // Keeps the multiplied amount in step with the wheel.
    void OnUpdate() override;

    void CollectBonus_OnClick();
    void NoThanks_OnClick();

    bool IsLoadingNextLevel() const { return _isLoadingNextLevel; }

private:
    // The arrow's value now; 1 without an arrow.
    int Multiplier() const;
    void OnRewardEarned();
    void Pay(int64_t coins);

    bool _isCollectBonus = false;
    bool _isLoadingNextLevel = false;
    int _frozenMultiplier = 1;  // the wheel's value when the video button was pressed
};
