/*
 * Both button handlers reach their panels through the UIManager singleton and do nothing while
 * there is none.
 */
#include "game/ui/PanelSetting.h"

#include "game/ui/PanelRateUs.h"
#include "game/ui/UIManager.h"

void PanelSetting::RateUs_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Show<PanelRateUs>();
}

void PanelSetting::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelSetting>();
}
