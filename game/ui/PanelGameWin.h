#pragma once
// The result screen of a won normal level: which bones broke, the coins collected, and the choice
// between taking them or watching a rewarded video for a multiple picked by a sliding marker.
//
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"
#include "game/ui/PanelBase.h"
#include "game/ui/TypeBoneImageDict.h"
#include "game/ui/UICollectXRandom.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

namespace eng {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace eng

class PanelGameWin : public PanelBase {
public:
    // Authored.
    TypeBoneImageDict _typeBoneImageDictionary;
    eng::Ref<eng::Text> _tmpSkull;
    eng::Ref<eng::Text> _tmpRibs;
    eng::Ref<eng::Text> _tmpPelvic;
    eng::Ref<eng::Text> _tmpHand;
    eng::Ref<eng::Text> _tmpLeg;
    eng::Ref<eng::Text> _tmpNoThanks;
    eng::Ref<eng::Text> _tmpWinBonus;
    eng::Ref<UICollectXRandom> _uICollectXRandom;
    eng::Ref<eng::SceneObject> _btn_NoThanks;
    eng::Ref<eng::SceneObject> _btn_CollectBonus;
    // Plays a rewarded video: the first action runs only when the reward is earned, the second when
    // it is cut short. Empty when there are no videos at all: the multiply button stays hidden.
    std::function<void(Action onEarned, Action onFailed)> _showRewarded;

    // Fills the tallies and the take caption, and holds the take button back for 2 s.
    void ActiveMe(Action callBack) override;
    // Keeps the multiplied amount in step with the marker until the reward is paid.
    void OnUpdate() override;

    // Stops the marker and plays the video; the amount shown at the press is what it pays.
    void CollectBonus_OnClick();
    void NoThanks_OnClick();

    bool IsCollectBonus() const { return _isCollectBonus; }
    int64_t MoneyBonus() const { return _moneyBonus; }

private:
    void OnRewardEarned();
    void ResumeMarker();
    void Pay(int64_t coins);

    bool _isCollectBonus = false;
    int64_t _moneyBonus = 0;
    bool _isPaid = false;      // coins are paid once, whichever button is used
    bool _isWatching = false;  // a video is playing for the multiplied amount
};
