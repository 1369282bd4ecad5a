#include "game/ui/PanelGameWin.h"

#include "engine/core/SaturatingMath.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/services/VarloBridge.h"
#include "game/ui/PanelLeaderBoard.h"
#include "game/ui/UIManager.h"

#include <string>

namespace {

const glm::vec4 kBrokenColor{0.0f, 1.0f, 0.0f, 1.0f};

int MoneyCollect() {
    GamePlayController* controller = GamePlayController::I();
    return controller ? controller->MoneyCollect() : 0;
}

// How many of `bones` broke at least once: a bone counts once however often it broke.
int BrokenAmong(const TypeBoneIntDict& breaks, std::initializer_list<TypeBone> bones) {
    int count = 0;
    for (TypeBone bone : bones) {
        // Find gives null for a bone with no entry, which counts as unbroken just like a zero.
        // With Hand_Left_1 at 3 and Hand_Right_2 at 1, the four hand bones give 2, shown as x2.
        const int32_t* times = breaks.Find(bone);
        if (times && *times > 0) ++count;
    }
    return count;
}

void Write(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void PanelGameWin::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    GamePlayController* controller = GamePlayController::I();
    const TypeBoneIntDict breaks = controller ? controller->BoneBreakDict() : TypeBoneIntDict();
    for (const auto& [bone, times] : breaks) {
        if (times <= 0) continue;
        if (eng::Ref<eng::Image>* image = _typeBoneImageDictionary.Find(bone); image && *image)
            (*image)->color = kBrokenColor;
    }
    auto tally = [&](std::initializer_list<TypeBone> bones) {
        return "x" + std::to_string(BrokenAmong(breaks, bones));
    };
    Write(_tmpSkull, tally({TypeBone::Skull}));
    Write(_tmpRibs, tally({TypeBone::Ribs}));
    Write(_tmpPelvic, tally({TypeBone::Pelvic}));
    Write(_tmpHand, tally({TypeBone::Hand_Left_1, TypeBone::Hand_Left_2, TypeBone::Hand_Right_1,
                           TypeBone::Hand_Right_2}));
    Write(_tmpLeg,
          tally({TypeBone::Leg_Left_1, TypeBone::Leg_Left_2, TypeBone::Leg_Right_1, TypeBone::Leg_Right_2}));
    Write(_tmpNoThanks, "TAKE $" + std::to_string(MoneyCollect()));

    // With no videos at all (ads off) there is no multiply offer, only the plain take.
    if (_btn_CollectBonus) _btn_CollectBonus->SetActive(static_cast<bool>(_showRewarded));
    // The marker picks the multiple of a video: without videos it has nothing to pick.
    if (_uICollectXRandom) _uICollectXRandom->Owner().SetActive(static_cast<bool>(_showRewarded));
    // The plain take is held back a moment so the multiply offer is seen first.
    HideFor(_btn_NoThanks, 2.0f);
}

void PanelGameWin::OnUpdate() {
    if (_isCollectBonus) return;
    // Without a marker the offer is double: 50 coins collected show as $100.
    int multiplier = _uICollectXRandom ? _uICollectXRandom->GetValue() : 2;
    _moneyBonus = eng::MultiplySaturated(multiplier, MoneyCollect());
    Write(_tmpWinBonus, "$" + std::to_string(_moneyBonus));
}

void PanelGameWin::CollectBonus_OnClick() {
    if (_isPaid || _isWatching) return;
    eng::Ref<PanelGameWin> self(this);
    Action earned = [self] {
        if (self) self->OnRewardEarned();
    };
    // A video that fails pays nothing and sets the marker going again.
    Action failed = [self] {
        if (self) self->ResumeMarker();
    };
    if (!_showRewarded) return;
    // The amount shown at the press is the one paid: the marker stops where it stands.
    _isWatching = true;
    _isCollectBonus = true;
    if (_uICollectXRandom) _uICollectXRandom->Stop();
    _showRewarded(std::move(earned), std::move(failed));
}

void PanelGameWin::ResumeMarker() {
    _isWatching = false;
    if (_isPaid) return;
    _isCollectBonus = false;
    if (_uICollectXRandom) _uICollectXRandom->Resume();
}

void PanelGameWin::OnRewardEarned() {
    // The plain take stays usable during the video, so it may already have paid; the reward then
    // adds nothing.
    if (_isPaid) return;
    // Stops OnUpdate, so the amount on the label stays equal to the amount paid.
    _isCollectBonus = true;
    Pay(_moneyBonus);
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_VideoReward);
    if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->LogEvent("watch_get_bonus_coin");
}

void PanelGameWin::NoThanks_OnClick() {
    if (_isPaid) return;
    Pay(MoneyCollect());
}

void PanelGameWin::Pay(int64_t coins) {
    _isPaid = true;
    if (GameMaster* master = GameMaster::I()) master->PayRoundCoins(coins);
    // The leaderboard leads on to the next round.
    if (UIManager* ui = UIManager::I()) ui->Show<PanelLeaderBoard>(nullptr);
}
