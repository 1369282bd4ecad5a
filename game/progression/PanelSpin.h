#pragma once
// The lucky spin: a wheel of coin and skin slots, a free spin and a few spins a day for watching an
// advertisement. The reward is drawn first, by weight among the slots not yet won while the panel is
// open; the wheel then lands on it and the reward is paid when it stops.
#include "engine/core/Ref.h"
#include "game/audio/AudioCueKey.h"
#include "game/flow/GameTypes.h"
#include "game/progression/ClaimJournal.h"
#include "game/progression/SpinRewardInfo.h"
#include "game/ui/PanelBase.h"
#include "game/ui/ShowRewarded.h"

#include <string>
#include <vector>

namespace eng {
class Button;
}
class ButtonClockCount;
class ButtonDayCount;
class CoinEffect;
class SpinWheel;
class UIItemSpinReward;
class UIReceiveSkin;

class PanelSpin : public PanelBase {
public:
    // Authored.
    eng::Ref<SpinWheel> _spin;
    std::string _iconCoin;
    std::vector<eng::Ref<UIItemSpinReward>> _uiItemSpinRewards;
    eng::Ref<ButtonDayCount> _btnDayCount;
    eng::Ref<ButtonClockCount> _btnClockCount;  // the free spin's lock
    eng::Ref<UIReceiveSkin> _uIReceiveSkin;
    std::vector<TypeSpinReward> _configs;
    std::vector<int> _coinReceives;
    std::vector<int> _percentReceives;
    // The buttons that must wait while the wheel turns: closing then would lose the turn's reward.
    std::vector<eng::Ref<eng::Button>> _waitWhileTurning;
    eng::Ref<CoinEffect> _coinEffect;
    ShowRewarded _showRewarded;

    // Finds the coin effect in the scene unless it was given.
    void OnCreate() override;
    // Sets the slots up afresh and clears the marks of won slots.
    void OnEnable() override;
    // A panel switched off by any way stops the spin sound and pays a turn it cut short.
    void OnDisable() override;
    void OnUpdate() override;

    void InitReward();
    void ResetReward();
    // A slot index drawn by weight among the slots not yet won, or -1 when nothing is left to draw.
    int GetRandomReward() const;

    // True when a turn started; the free spin's lock and the turn's prize are one claim, paid when
    // the wheel stops (or, after a kill, at the next start-up).
    bool FreeSpin_OnClick();
    void WatchAdsSpin_OnClick();
    void Close_Click();
    void ReceiveReward();

    const std::vector<SpinRewardInfo>& SpinRewardInfos() const { return _spinRewardInfos; }
    int IdReward() const { return _idReward; }
    AudioCueKey AudioKeySpin() const { return _audioKeySpin; }
    // The wheel turns or the coins of its last win are still on their way.
    bool IsTurning() const;

private:
    // Draws the slot, opens the claim of its prize with the limit the spin uses up, and turns.
    bool StartSpin(const std::string& what, const std::string& limitKey,
                   const ClaimJournal::PrefValue& limit);
    void PayClaim();
    void StopSpinSound();

    std::vector<SpinRewardInfo> _spinRewardInfos;
    int _idReward = -1;
    AudioCueKey _audioKeySpin = AudioCueKey::Invalid;
    double _payingUntil = 0.0;  // game time when the coins of the last win have rolled up
    int _claim = 0;             // the open claim of the turning wheel, 0 when none
};
