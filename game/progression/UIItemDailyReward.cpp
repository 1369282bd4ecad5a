/*
 * Fills one reward card from a DailyRewardInfo and sets its marks. InitUI hides all marks before
 * setting them, so a card can be filled again. HasTaken, which InitUI also uses for past days,
 * shows the claimed marks.
 */
#include "game/progression/UIItemDailyReward.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/SkinConfig.h"

namespace {

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void UIItemDailyReward::InitUI(const DailyRewardInfo& info, int currentRewardDay, int currentDay) {
    _info = info;
    if (_tmpReward) _tmpReward->text = "+" + std::to_string(info.Count);
    if (_icon) _icon->sprite = info.Icon;
    SetActive(_objectCurrentDay, false);
    SetActive(_BGCheckmark, false);
    SetActive(_objectCheckmark, false);
    // Days before currentRewardDay count as claimed: with 4, days 1 to 3 are marked.
    if (info.Day < currentRewardDay) HasTaken();
    if (info.Day == currentDay) SetActive(_objectCurrentDay, true);
    if (info.Type != TypeDailyReward::Skin) return;
    // A skin day shows the skin it gives while there is one left.
    const SkinInfo* skin = SkinConfig::I() ? SkinConfig::I()->GetDailySkinSpin(0) : nullptr;
    // With no skin left, the icon and count set above stay.
    if (!skin) return;
    if (_icon) _icon->sprite = skin->Icon;
    if (_tmpReward) _tmpReward->text = "+1";
}

void UIItemDailyReward::HasTaken() {
    SetActive(_BGCheckmark, true);
    SetActive(_objectCheckmark, true);
}
