/*
 * Puts a locked skin on offer between two rounds and then starts the next one. OfferOrNextRound
 * either reloads at once or calls Show, which remembers the skin and opens the panel; a finished
 * video or a decline then ends in NextRound. Show clears _isLeaving and NextRound sets it, so one
 * offer leads to one reload.
 */
#include "game/progression/PanelBestDeal.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/InterruptionQueue.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/progression/PlayerPreview.h"
#include "game/progression/SkinConfig.h"
#include "game/progression/SkinInfo.h"
#include "game/services/VarloBridge.h"
#include "game/ui/UIManager.h"

#include <string>

void PanelBestDeal::OfferOrNextRound() {
    GameMaster* master = GameMaster::I();
    if (!master) return;
    UIManager* ui = UIManager::I();
    PanelBestDeal* offer = ui ? ui->GetPanel<PanelBestDeal>() : nullptr;
    // Level 0 has no level behind it to reward.
    const int32_t level = master->LEVEL();
    if (offer && level > 0 && level % 4 == 0) {
        const SkinInfo* skin = SkinConfig::I() ? SkinConfig::I()->GetLockSkinBestDeal() : nullptr;
        if (skin) {
            // The first interruption of the way to the next round: the others wait their turn.
            if (InterruptionQueue* queue = InterruptionQueue::Current()) queue->Ask(InterruptionQueue::Kind::BestDeal);
            // Returning without a reload is right here: NextRound does it once the player has
            // answered.
            offer->Show(*skin);
            return;
        }
    }
    master->ReloadGame(0);
}

void PanelBestDeal::Show(const SkinInfo& skinInfo) {
    // Only the address is kept, so the catalogue entry must outlive the offer.
    _skinInfo = &skinInfo;
    _isLeaving = false;
    GamePlayController* round = GamePlayController::I();
    if (::PlayerPreview* preview = round ? round->PlayerPreview() : nullptr)
        preview->ShowSkin(skinInfo.TypeSkin);
    if (_tmpPrice) _tmpPrice->text = std::to_string(skinInfo.GoldUnlock);
    if (UIManager* ui = UIManager::I()) ui->Show<PanelBestDeal>(nullptr);
}

void PanelBestDeal::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    // With no way to show a video the button disappears, and the decline is the only way on.
    if (_btnGetSkin) _btnGetSkin->SetActive(static_cast<bool>(_showRewarded));
    HideFor(_btnNoThanks, 3.0f);
}

void PanelBestDeal::GetSkin_OnClick() {
    if (_isLeaving || !_showRewarded || !_skinInfo) return;
    eng::Ref<PanelBestDeal> self(this);
    // A video that fails leaves the offer up; the decline stays there once its 3 s are over.
    _showRewarded(
        [self] {
            // The video ends later: the panel may be gone by then, or already on its way out, and
            // then nothing is unlocked.
            if (!self || self->_isLeaving || !self->_skinInfo) return;
            self->_skinInfo->Unlock();
            self->NextRound();
            if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->LogEvent("watch_best_deal");
        },
        [] {});
}

void PanelBestDeal::NoThanks_OnClick() {
    if (!_isLeaving) NextRound();
}

void PanelBestDeal::NextRound() {
    // Set before hiding and reloading, so a click or a video callback arriving during either finds
    // the offer closed.
    _isLeaving = true;
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelBestDeal>();
    if (GameMaster* master = GameMaster::I()) master->ReloadGame(0);
}
