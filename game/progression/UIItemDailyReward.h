#pragma once
// One card of the daily-reward calendar: the day's reward, the claimed marks and the today mark.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/DailyRewardInfo.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

class UIItemDailyReward : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Image> _icon;
    eng::Ref<eng::Text> _tmpReward;
    eng::Ref<eng::SceneObject> _BGCheckmark;
    eng::Ref<eng::SceneObject> _objectCheckmark;
    eng::Ref<eng::SceneObject> _objectCurrentDay;

    void InitUI(const DailyRewardInfo& dailyRewardInfo, int currentRewardDay, int currentDay);
    // Shows both claimed marks.
    void HasTaken();
    const DailyRewardInfo& Info() const { return _info; }

private:
    DailyRewardInfo _info;
};
