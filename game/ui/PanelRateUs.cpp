#include "game/ui/PanelRateUs.h"

#include "engine/core/SceneObject.h"
#include "game/ui/UIManager.h"

#include <utility>

namespace {
// Long enough that a tap meant for the stars does not land on it.
constexpr float kRemindLaterDelay = 3.0f;
}  // namespace

void PanelRateUs::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    // Showing it again while it waits starts the wait over.
    StopRoutine(_remindLater);
    _remindLater = StartRoutine(IE_ShowRemindLater());
}

eng::Routine PanelRateUs::IE_ShowRemindLater() {
    if (eng::SceneObject* button = _btnRemindLater.Get()) button->SetActive(false);
    co_await eng::WaitForSeconds(kRemindLaterDelay);
    if (eng::SceneObject* button = _btnRemindLater.Get()) button->SetActive(true);
}

void PanelRateUs::Close_OnCLick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelRateUs>();
}
