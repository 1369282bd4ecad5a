/*
 * Runs the daily calendar on two stored values, the next day's index and the time of the last
 * claim. OnStart reads the index and IsOpen compares the stored date with today's; ReceiveReward
 * turns the current card into a claim that ClaimJournal records and pays. ReceiveX2 takes the same
 * path with a multiple of 2 once a video has been watched.
 */
#include "game/progression/PanelDailyReward.h"

#include "engine/core/Prefs.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/progression/ClaimJournal.h"
#include "game/progression/DayRule.h"
#include "game/progression/SkinConfig.h"
#include "game/progression/UIItemDailyReward.h"

#include <algorithm>

namespace {

// Players' progress is stored under these exact spellings; changing one would make the calendar
// forget it.
const char* const kDayKey = "CurrenRewardDay";
const char* const kTimeKey = "TimeClaimDailyReward";

}  // namespace

void PanelDailyReward::OnEnable() { InitUI(); }

// With seven days, claiming the last one (index 6) stores 7, which becomes 0 here; a negative
// stored value counts as 0 too. The cards are filled again at the end because OnEnable may have
// drawn them before the index was known.
void PanelDailyReward::OnStart() {
    const int stored = std::max(0, eng::Prefs::GetInt(kDayKey, 0));
    const int days = static_cast<int>(_dailyRewardInfos.size());
    // Past the last day the calendar starts again.
    _currenDayReward = stored >= days ? 0 : stored;
    // Keeps the day the calendar started on, while _currenDayReward moves on with a claim.
    _currentDay = _currenDayReward;
    _started = true;
    CheckTime();
    InitUI();
}

// Reads the preferences afresh on each call, so a claim closes the day as soon as its time is
// stored. Dates count, not elapsed hours: after a claim at 23:59 the next is open at 00:01.
bool PanelDailyReward::IsOpen() const {
    const eng::LocalTime now = eng::WallClock::CurrentNow();
    // Never claimed, or a stored time that cannot be read: as if claimed yesterday.
    std::optional<eng::LocalTime> last = DayRule::Read(eng::Prefs::GetString(kTimeKey));
    return !last || DayRule::IsNewDay(*last, now);
}

void PanelDailyReward::CheckTime() {
    // Opened from the home screen, the calendar stays up after today's claim so the player sees
    // what comes tomorrow; only the claim buttons go grey.
    SetClaimable(IsOpen());
}

void PanelDailyReward::SetClaimable(bool claimable) {
    if (_btnClaims) _btnClaims->interactable = claimable;
    if (_btnClaimsx2) _btnClaimsx2->interactable = claimable;
}

// Cards and days pair up by index; the shorter list ends the loop.
void PanelDailyReward::InitUI() {
    for (size_t i = 0; i < _uIItemDailyRewards.size() && i < _dailyRewardInfos.size(); ++i)
        if (UIItemDailyReward* card = _uIItemDailyRewards[i].Get())
            card->InitUI(_dailyRewardInfos[i], _currenDayReward, _currentDay);
}

int PanelDailyReward::SkinToGrant() const {
    SkinConfig* config = SkinConfig::I();
    if (!config) return -1;
    // The skin the card shows; failing that the first skin not owned yet.
    const SkinInfo* skin = config->GetDailySkinSpin(0);
    // Once `skin` is set the condition stays false, so the first unowned skin is kept and a skin
    // from the config is not replaced.
    for (const SkinInfo& info : config->SkinInfos())
        if (!skin && !info.IsUnlocked()) skin = &info;
    return skin ? static_cast<int>(skin->TypeSkin) : -1;
}

// Checks IsOpen itself instead of relying on greyed buttons, so a second call on the same day pays
// nothing. It also needs OnStart to have run, since before that the index is just its initial 0.
void PanelDailyReward::ReceiveReward(int multiple) {
    const int d = _currenDayReward;
    if (!_started || !IsOpen() || d < 0 || static_cast<size_t>(d) >= _dailyRewardInfos.size()) return;
    const DailyRewardInfo& day = _dailyRewardInfos[d];
    ClaimJournal::Claim claim;
    claim.what = "daily reward";
    claim.prefs = {{kDayKey, d + 1}, {kTimeKey, DayRule::Format(eng::WallClock::CurrentNow())}};
    const int skin = day.Type == TypeDailyReward::Skin ? SkinToGrant() : -1;
    // A skin is given once whatever `multiple` says; the factor counts for coins only.
    if (skin >= 0) {
        claim.skins = {skin};
        claim.wear = skin;
    } else {
        // A coin day, or a skin day with nothing left to give: the day's coins.
        claim.coins = eng::MultiplySaturated(std::max(1, multiple), std::max(0, day.Count));
    }
    // The claim, its coins or skin and the calendar's move on are one step (see ClaimJournal).
    ClaimJournal::OpenAndPay(claim);
    // Uses `d`, the card just claimed, and skips a day that has no card.
    if (static_cast<size_t>(d) < _uIItemDailyRewards.size() && _uIItemDailyRewards[d])
        _uIItemDailyRewards[d]->HasTaken();
    SetClaimable(false);
    _currenDayReward += 1;
    CloseSoon();
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_RewardLuckySpin);
}

void PanelDailyReward::ReceiveX2() {
    if (!_showRewarded || !IsOpen()) return;
    eng::Ref<PanelDailyReward> self(this);
    _showRewarded(
        [self] {
            // ReceiveReward checks the date again, as the day may have been claimed while the
            // video ran.
            if (self) self->ReceiveReward(2);
        },
        [self] {
            if (self && self->IsOpen()) self->NoVideo();
        });
}

void PanelDailyReward::NoVideo() {
    if (_btnClaimsx2) {
        eng::Transform& button = _btnClaimsx2->GetTransform();
        // A second press can come in the middle of a shake: the old tween is stopped and the tilt
        // set to zero, or the new shake would start from a crooked button.
        eng::Tweens::Kill(&button);
        button.SetLocalEulerAngles({0, 0, 0});
        eng::Tweens::ShakeRotation(button, 0.4f, glm::vec3(0, 0, 12), 10, 90.0f, true);
    }
    if (!_tmpNoVideo) return;
    eng::SceneObject& line = _tmpNoVideo->Owner();
    line.SetActive(true);
    eng::Ref<eng::SceneObject> shown(&line);
    // Stops the timer of an earlier message, which has this panel as its target; otherwise it
    // would hide the line before the new 2 s are over.
    eng::Tweens::Kill(this);
    eng::Tweens::Sequence()
        .AppendInterval(2.0f)
        .AppendCallback([shown] {
            if (shown) shown->SetActive(false);
        })
        .SetTarget(this);
}

bool PanelDailyReward::NoVideoShown() const {
    return _tmpNoVideo && _tmpNoVideo->Owner().ActiveInHierarchy();
}

void PanelDailyReward::HandleAfterClaim() {
    eng::Prefs::SetInt(kDayKey, _currenDayReward);
    eng::Prefs::SetString(kTimeKey, DayRule::Format(eng::WallClock::CurrentNow()));
    eng::Prefs::Save();
    CloseSoon();
}

// The panel may be destroyed within that second, so the delayed call goes through a Ref and does
// nothing then.
void PanelDailyReward::CloseSoon() {
    eng::Ref<PanelDailyReward> self(this);
    Invoke(
        [self] {
            if (self) self->Hide();
        },
        1.0f);
}

void PanelDailyReward::Claim_OnClick() { HandleAfterClaim(); }

void PanelDailyReward::ClaimX2_OnClick() {
    if (_btnClaimsx2) _btnClaimsx2->interactable = false;
    HandleAfterClaim();
}

void PanelDailyReward::Close_OnClick() { Hide(); }

void PanelDailyReward::Show() { Owner().SetActive(true); }

void PanelDailyReward::Hide() { Owner().SetActive(false); }
