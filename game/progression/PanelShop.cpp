/*
 * Opening the shop runs the base panel's activation first and then refills the cards by position;
 * empty card references are skipped, and without a skin catalogue the cards stay as they were.
 */
#include "game/progression/PanelShop.h"

#include "game/progression/SkinConfig.h"
#include "game/progression/UIItemSkin.h"
#include "game/ui/UIManager.h"

void PanelShop::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    LoadUI();
}

void PanelShop::LoadUI() {
    SkinConfig* config = SkinConfig::I();
    if (!config) return;
    for (size_t i = 0; i < _uIItemSkins.size(); ++i)
        if (UIItemSkin* card = _uIItemSkins[i].Get()) card->LoadUI(config->Get(static_cast<int>(i)));
}

void PanelShop::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelShop>();
}
