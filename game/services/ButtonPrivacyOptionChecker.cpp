/*
 * Turns the consent form controller's status into the visibility of the privacy button and a run
 * of one of two authored action lists.
 */
#include "game/services/ButtonPrivacyOptionChecker.h"

#include "engine/core/SceneObject.h"
#include "game/services/ButtonPrivacyOption.h"
#include "game/services/ConsentFormController.h"

void ButtonPrivacyOptionChecker::OnCreate() { UpdateStatusButton(); }

void ButtonPrivacyOptionChecker::OnEnable() {
    ConsentFormController::OnChangePrivacyButtonStatus.Add(this, [this] { UpdateStatusButton(); });
}

void ButtonPrivacyOptionChecker::OnDisable() {
    ConsentFormController::OnChangePrivacyButtonStatus.Remove(this);
}

void ButtonPrivacyOptionChecker::UpdateStatusButton() {
    ConsentFormController* form = ConsentFormController::Instance.Get();
    // Without a form controller the status counts as off: the button is hidden and the off actions
    // run.
    bool on = form && form->PrivacyButtonStatus;
    if (ButtonPrivacyOption* button = _buttonPrivacyOption.Get()) button->Owner().SetActive(on);
    for (const std::function<void()>& action : on ? _onButtonStatusOn : _onButtonStatusOff)
        if (action) action();
}
