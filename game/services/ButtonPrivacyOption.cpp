/*
 * Links the button to the consent controller, which is looked up at each click and so may be
 * created later than the button.
 */
#include "game/services/ButtonPrivacyOption.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/ConsentAdsController.h"

void ButtonPrivacyOption::OnCreate() {
    _btn = Owner().GetComponent<eng::Button>();
    if (eng::Button* button = _btn.Get())
        button->onClick.AddListener([] {
            if (ConsentAdsController* controller = ConsentAdsController::Instance.Get())
                controller->OpenPrivacyOptions();
        });
}
