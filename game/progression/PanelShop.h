#pragma once
// The skin shop: a card per skin, the preview character and the coin balance.
#include "engine/core/Ref.h"
#include "game/ui/PanelBase.h"

#include <vector>

class UIItemSkin;

class PanelShop : public PanelBase {
public:
    // Authored: card i shows catalogue entry i.
    std::vector<eng::Ref<UIItemSkin>> _uIItemSkins;

    // Shows the panel, then fills every card.
    void ActiveMe(Action callBack) override;
    void LoadUI();
    void Close_OnClick();
};
