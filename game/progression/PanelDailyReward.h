#pragma once
// The daily-reward calendar: once per calendar day the next day's reward (coins or a skin) can be
// claimed, plainly or doubled after a rewarded video; after the last day the calendar starts over.
// Progress lives in the preferences ("CurrenRewardDay", "TimeClaimDailyReward").
#include "engine/core/Ref.h"
#include "game/progression/DailyRewardInfo.h"
#include "game/ui/PanelBase.h"
#include "game/ui/ShowRewarded.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Text;
}
class UIItemDailyReward;

class PanelDailyReward : public PanelBase {
public:
    // Authored.
    std::vector<DailyRewardInfo> _dailyRewardInfos;
    std::vector<eng::Ref<UIItemDailyReward>> _uIItemDailyRewards;
    eng::Ref<eng::Button> _btnClaims;
    eng::Ref<eng::Button> _btnClaimsx2;
    std::string format = "yyyy-MM-dd HH:mm:ss";
    ShowRewarded _showRewarded;
    eng::Ref<eng::Text> _tmpNoVideo;  // the line that says a doubled claim found no video

    // Fills the cards.
    void OnEnable() override;
    // Reads where the calendar stands and whether today's reward is still open.
    void OnStart() override;

    void CheckTime();
    void InitUI();
    // The whole claim: pays the next day (coins times `multiple`), marks it, moves on, remembers the
    // claim and closes the panel a second later. Ignored once today's reward is taken.
    void ReceiveReward(int multiple);
    // With no video to show, says so (a short line, a shake of the button) and leaves CLAIM to use.
    void ReceiveX2();
    bool NoVideoShown() const;
    void Claim_OnClick();
    void ClaimX2_OnClick();
    void Close_OnClick();
    void Show();
    void Hide();

    // Today's reward has not been claimed yet.
    bool IsOpen() const;
    int CurrenDayReward() const { return _currenDayReward; }
    int CurrentDay() const { return _currentDay; }

private:
    void HandleAfterClaim();
    void CloseSoon();
    void NoVideo();
    void SetClaimable(bool claimable);
    // The skin a skin day gives now, or -1 when every skin is owned.
    int SkinToGrant() const;

    int _currenDayReward = 0;
    int _currentDay = 0;
    bool _started = false;
};
