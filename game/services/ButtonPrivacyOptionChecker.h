#pragma once
// Shows the privacy-options button only while the consent SDK says privacy options are required,
// recomputed when created and whenever the status changes while enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

class ButtonPrivacyOption;

class ButtonPrivacyOptionChecker : public eng::Component {
public:
    // Authored.
    eng::Ref<ButtonPrivacyOption> _buttonPrivacyOption;
    std::vector<std::function<void()>> _onButtonStatusOn;
    std::vector<std::function<void()>> _onButtonStatusOff;

    void UpdateStatusButton();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
