#include "game/progression/PanelSpin.h"

#include "engine/core/Logger.h"
#include "engine/core/Rng.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameMaster.h"
#include "game/npc/UtilGame.h"
#include "game/progression/ButtonClockCount.h"
#include "game/progression/ButtonDayCount.h"
#include "game/progression/SkinConfig.h"
#include "game/progression/SpinWheel.h"
#include "game/progression/UIItemSpinReward.h"
#include "game/progression/UIReceiveSkin.h"
#include "game/services/VarloBridge.h"
#include "game/ui/CoinEffect.h"

#include <algorithm>

namespace {

// Gives null when there are fewer cards than slots or the reference is empty, so a slot without a
// card can still be drawn and paid.
UIItemSpinReward* Card(const std::vector<eng::Ref<UIItemSpinReward>>& cards, size_t i) {
    return i < cards.size() ? cards[i].Get() : nullptr;
}

}  // namespace

void PanelSpin::OnCreate() {
    if (!_coinEffect) _coinEffect = eng::Runtime::Require().GetWorld().FindFirstActive<CoinEffect>();
}

// InitReward has to come first, because ResetReward walks the list it builds.
void PanelSpin::OnEnable() {
    InitReward();
    ResetReward();
}

void PanelSpin::OnDisable() {
    StopSpinSound();
    // Whatever stopped the wheel, the turn's prize was claimed with its start.
    PayClaim();
}

void PanelSpin::OnUpdate() {
    const bool turning = IsTurning();
    // This runs on each update, so once a turn is over the listed buttons are switched back on
    // even if other code had disabled one.
    for (const auto& button : _waitWhileTurning)
        if (button && button->interactable == turning) button->interactable = !turning;
}

bool PanelSpin::IsTurning() const {
    // The coins of a win are credited when the counter has rolled up; closing sooner would lose them.
    return (_spin && _spin->spinning) || eng::Time::time() < _payingUntil;
}

void PanelSpin::InitReward() {
    _spinRewardInfos.clear();
    SkinConfig* config = SkinConfig::I();
    for (size_t i = 0; i < _configs.size(); ++i) {
        SpinRewardInfo info;
        info.Type = _configs[i];
        // A missing amount counts as 0. It is read for skin slots too, since one with no skin left
        // falls back to it.
        const int coins = i < _coinReceives.size() ? _coinReceives[i] : 0;
        UIItemSpinReward* card = Card(_uiItemSpinRewards, i);
        if (info.Type == TypeSpinReward::Coin) {
            info.Count = coins;
            if (card) card->SetCountText(info.Count);
        } else {
            // Slot 1 offers a skin of the first group, every other skin slot one of the second.
            const SkinInfo* skin = config ? config->GetLockSkinSpin(i == 1 ? 0 : 1) : nullptr;
            if (skin) {
                info.IDItem = static_cast<int>(skin->TypeSkin);
                if (card) card->Init(skin->Icon, 1.6f, 0, true);
            } else {
                // Nothing left to win here: the slot pays coins for as long as the panel exists.
                _configs[i] = TypeSpinReward::Coin;
                info.Count = coins;
                if (card) card->Init(_iconCoin, 0.85f, info.Count, false);
            }
        }
        _spinRewardInfos.push_back(info);
    }
}

void PanelSpin::ResetReward() {
    for (size_t i = 0; i < _spinRewardInfos.size(); ++i) {
        _spinRewardInfos[i].HasReceived = false;
        if (UIItemSpinReward* card = Card(_uiItemSpinRewards, i)) card->SetReceived(false);
    }
}

int PanelSpin::GetRandomReward() const {
    // Each slot still to win is entered once per point of weight.
    std::vector<int> tickets;
    for (size_t i = 0; i < _spinRewardInfos.size(); ++i) {
        if (_spinRewardInfos[i].HasReceived) continue;
        // A missing or negative weight becomes 0, which keeps the slot out of the draw; a negative
        // number cast to size_t would ask for a huge insert.
        const int weight = i < _percentReceives.size() ? std::max(0, _percentReceives[i]) : 0;
        tickets.insert(tickets.end(), static_cast<size_t>(weight), static_cast<int>(i));
    }
    // The list is also empty when the slots left all weigh 0. Example: with weights 50, 30 and 20
    // and slot 0 already won, it holds thirty 1s and twenty 2s, so slot 1 has 30 of the 50
    // entries.
    if (tickets.empty()) return -1;
    return tickets[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(tickets.size())))];
}

bool PanelSpin::StartSpin(const std::string& what, const std::string& limitKey,
                          const ClaimJournal::PrefValue& limit) {
    if (!_spin || IsTurning()) return false;
    const int drawn = GetRandomReward();
    if (drawn < 0) return false;
    _idReward = drawn;
    const SpinRewardInfo& info = _spinRewardInfos[_idReward];
    ClaimJournal::Claim claim;
    claim.what = what;
    if (!limitKey.empty()) claim.prefs[limitKey] = limit;
    if (_configs[_idReward] == TypeSpinReward::Skin)
        claim.skins = {info.IDItem};
    else
        claim.coins = info.Count;
    // The limit is used up and the prize owed in one step: a kill while the wheel turns pays the
    // prize at the next start-up.
    _claim = ClaimJournal::Open(claim);
    eng::Ref<PanelSpin> self(this);
    _spin->Spin(_idReward, [self] {
        if (self) self->ReceiveReward();
    });
    if (SoundManager* sound = SoundManager::I()) _audioKeySpin = sound->PlaySFX(TypeSound::SFX_LuckySpin);
    return true;
}

bool PanelSpin::FreeSpin_OnClick() {
    ButtonClockCount* clock = _btnClockCount.Get();
    if (clock && clock->IsLocked()) return false;
    if (!StartSpin("free spin", clock ? clock->LockKey() : "", clock ? clock->LockValueNow() : ""))
        return false;
    if (clock) clock->Locked();
    return true;
}

void PanelSpin::WatchAdsSpin_OnClick() {
    if (!_showRewarded || IsTurning()) return;
    eng::Ref<PanelSpin> self(this);
    _showRewarded(
        [self] {
            if (!self) return;
            if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->LogEvent("watch_daily_lucky_spin");
            ButtonDayCount* perDay = self->_btnDayCount.Get();
            // A turn already under way takes the place of this one, and no daily count is used.
            if (self->StartSpin("video spin", perDay ? perDay->CountKey() : "",
                                perDay ? perDay->CountAfterUse() : 0) &&
                perDay)
                perDay->ClickMe();
        },
        [] {});
}

void PanelSpin::PayClaim() {
    if (_claim == 0) return;
    const int claim = _claim;
    _claim = 0;
    ClaimJournal::Pay(claim);
}

// Payout, closing and disabling all come through here; resetting the key makes a second call do
// nothing.
void PanelSpin::StopSpinSound() {
    if (SoundManager* sound = SoundManager::I(); sound && _audioKeySpin != AudioCueKey::Invalid)
        sound->StopSFX(_audioKeySpin);
    _audioKeySpin = AudioCueKey::Invalid;
}

void PanelSpin::Close_Click() {
    // The close button waits while the wheel turns; a close from elsewhere finishes nothing.
    if (IsTurning()) return;
    StopSpinSound();
    Owner().SetActive(false);
}

void PanelSpin::ReceiveReward() {
    StopSpinSound();
    if (_idReward < 0 || static_cast<size_t>(_idReward) >= _spinRewardInfos.size()) return;
    SpinRewardInfo& info = _spinRewardInfos[_idReward];
    info.Type = _configs[_idReward];
    GameMaster* master = GameMaster::I();
    const int64_t before = master ? master->MONEY() : 0;
    PayClaim();
    if (info.Type == TypeSpinReward::Skin) {
        const SkinInfo* skin = SkinConfig::I() ? SkinConfig::I()->Get(info.IDItem) : nullptr;
        if (_uIReceiveSkin && skin) _uIReceiveSkin->Show(skin->Icon);
        eng::Logger::Info("Receive skin: " + std::to_string(info.IDItem) + std::to_string(_idReward));
    } else if (_coinEffect && _coinEffect->Owner().ActiveInHierarchy() && master &&
               master->MONEY() > before) {
        // Paid already; the counter keeps the old balance until the coins land, then rolls up.
        if (_coinEffect->coinTxt) _coinEffect->coinTxt->text = UtilGame::ConvertMoneyToText(before);
        _coinEffect->Show(master->MONEY(), nullptr);
        _payingUntil = eng::Time::time() + _coinEffect->t1 + _coinEffect->t2 + _coinEffect->timeChange + 0.1;
    }
    if (UIItemSpinReward* card = Card(_uiItemSpinRewards, static_cast<size_t>(_idReward)))
        card->SetReceived(true);
    info.HasReceived = true;
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_RewardLuckySpin);
}
