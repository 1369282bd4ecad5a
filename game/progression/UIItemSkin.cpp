/*
 * Fills one shop card from a SkinInfo and the save record, and carries out the taps on its
 * buttons. LoadUI comes first: it stores the pointer that the preview, buy, select and
 * advertisement handlers need, and they do nothing while it is null. Ownership is read from the
 * live save, so buying or watching ends with another LoadUI. Changing the worn skin also affects
 * the card of the previous one, so those handlers reload the shop panel instead. The card does not
 * own the SkinInfo, which must outlive its use here.
 */
#include "game/progression/UIItemSkin.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"
#include "game/ui/NotEnoughCoins.h"
#include "game/progression/PanelShop.h"
#include "game/progression/PanelSpin.h"
#include "game/progression/SkinInfo.h"
#include "game/services/VarloBridge.h"
#include "game/ui/UIManager.h"

#include <string>

namespace {

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

eng::Graphic* GraphicOf(const eng::Ref<eng::SceneObject>& object) {
    return object ? object->GetComponent<eng::Graphic>() : nullptr;
}

void RefreshShop() {
    UIManager* ui = UIManager::I();
    if (PanelShop* shop = ui ? ui->GetPanel<PanelShop>() : nullptr) shop->LoadUI();
}

// Ownership is not checked here; Select_OnClick does that before calling. The record changes
// before the event goes out, so a listener that reads IDSkinSelected finds the new skin.
void Wear(TypeSkin skin) {
    DataManager* data = DataManager::I();
    if (!data) return;
    data->SaveData().IDSkinSelected = static_cast<int32_t>(skin);
    data->Save();
    EventManager::ChangeSkin();
}

}  // namespace

void UIItemSkin::OnCreate() { _btn = Owner().GetComponent<eng::Button>(); }

void UIItemSkin::LoadUI(const SkinInfo* skinInfo) {
    _info = skinInfo;
    DataManager* data = DataManager::I();
    if (!_info || !data) return;
    const int id = static_cast<int>(_info->TypeSkin);
    const bool owned = _info->IsUnlocked();
    const bool worn = data->SaveData().IDSkinSelected == id;
    if (_avatar) _avatar->sprite = _info->Icon;

    // The three offers are first set from the catalogue; the owned branch below then switches them
    // all off.
    SetActive(_btnSpin, _info->IsUnlockBySpin);
    SetActive(_btnBuy, _info->IsUnlockByGold);
    // Without videos to show an advertisement unlock cannot be earned, so it is not offered.
    SetActive(_btnWatchAds, _info->IsUnlockByAds && _showRewarded);
    eng::Button* card = _btn.Get();
    // Starts from the card's own graphic. The locked overlay and then the worn overlay take its
    // place when they apply and have a Graphic, so the last one set wins.
    if (card) card->targetGraphic = Owner().GetComponent<eng::Graphic>();
    if (owned) {
        SetActive(_btnSpin, false);
        SetActive(_btnBuy, false);
        SetActive(_btnWatchAds, false);
        SetActive(_goNotBuy, false);
    } else {
        SetActive(_goNotBuy, true);
        if (card && GraphicOf(_goNotBuy)) card->targetGraphic = GraphicOf(_goNotBuy);
    }
    if (worn) {
        SetActive(_goSelected, true);
        if (card && GraphicOf(_goSelected)) card->targetGraphic = GraphicOf(_goSelected);
    } else {
        SetActive(_goSelected, false);
    }
    // Taking a skin off puts TypeSkin::Man on, so a worn default skin gets neither this button nor
    // the select button.
    SetActive(_btnRemove, worn && !_info->IsDefault);
    SetActive(_btnSelect, owned && !worn);

    // The zero entry must exist before the counter text is built, since the result of Find is
    // dereferenced there without a test.
    IntIntDictionary& ads = data->SaveData().SkinAdsDatas;
    // Reaches the disk with the next save.
    if (!ads.ContainsKey(id)) ads.Add(id, 0);
    if (_tmpPrice) _tmpPrice->text = std::to_string(_info->GoldUnlock);
    if (_tmpCountWatchAds)
        _tmpCountWatchAds->text = std::to_string(*ads.Find(id)) + "/" + std::to_string(_info->AdsUnlock);
}

void UIItemSkin::Preview_OnClick() {
    if (_info) EventManager::ChangeSkinPreview(static_cast<int32_t>(_info->TypeSkin));
}

void UIItemSkin::Buy_OnClick() {
    DataManager* data = DataManager::I();
    GameMaster* master = GameMaster::I();
    if (!_info || !data || !master || _info->IsUnlocked() || !_info->IsUnlockByGold) return;
    const int64_t money = master->MONEY();
    // An exact amount is enough: 500 coins buy a skin priced 500 and leave 0.
    if (money < _info->GoldUnlock) {
        // Out of reach: the shop says so rather than ignoring the tap.
        NotEnoughCoins* tell = NotEnoughCoins::Above(*this);
        if (tell && _btnBuy) tell->Tell(_btnBuy->GetTransform());
        return;
    }
    std::vector<bool>& flags = data->SaveData().SkinDatas;
    const auto index = static_cast<size_t>(_info->TypeSkin);
    // The saved flags can be shorter than the catalogue. Skin 7 with 5 saved flags grows the list
    // to 8, and the added flags start as locked.
    if (index >= flags.size()) flags.resize(index + 1, false);
    // The flag goes into the record first, so the one save that takes the coins also owns the skin.
    flags[index] = true;
    // There is no Save call here: the purchase relies on SetMONEY to write the record, flag
    // included.
    master->SetMONEY(money - _info->GoldUnlock);
    LoadUI(_info);
}

void UIItemSkin::Select_OnClick() {
    if (!_info || !_info->IsUnlocked()) return;
    Wear(_info->TypeSkin);
    RefreshShop();
}

void UIItemSkin::Remove_OnClick() {
    Wear(TypeSkin::Man);
    RefreshShop();
}

void UIItemSkin::Spin_OnClick() {
    UIManager* ui = UIManager::I();
    if (!ui) return;
    ui->Hide<PanelShop>();
    ui->Show<PanelSpin>();
}

void UIItemSkin::WatchAds_OnClick() {
    if (!_info || !_showRewarded || _info->IsUnlocked()) return;
    // The callback can run after the card is gone. The Ref then tests false, where a captured raw
    // pointer would dangle.
    eng::Ref<UIItemSkin> self(this);
    _showRewarded(
        [self] {
            if (self) self->OnAdWatched();
        },
        [] {});
}

void UIItemSkin::OnAdWatched() {
    DataManager* data = DataManager::I();
    // Ownership is tested again because it may have changed while the advertisement was running.
    if (!_info || !data || _info->IsUnlocked()) return;
    const int id = static_cast<int>(_info->TypeSkin);
    int32_t& watched = data->SaveData().SkinAdsDatas[id];
    watched += 1;
    // With AdsUnlock 3, the third view makes 3 >= 3 and sets the flag; the count and the flag then
    // go out in the same save.
    if (watched >= _info->AdsUnlock) {
        std::vector<bool>& flags = data->SaveData().SkinDatas;
        if (static_cast<size_t>(id) >= flags.size()) flags.resize(id + 1, false);
        flags[id] = true;
    }
    data->Save();
    LoadUI(_info);
    if (VarloBridge* bridge = VarloBridge::instance.Get())
        bridge->LogEvent("watch_unlock_" + ToString(_info->TypeSkin));
}
