/*
 * Asks the consent SDK in stages and tells the caller how it ended. GatherConsent refreshes the
 * consent information, and the form is requested only if that succeeded and ads are still not
 * allowed; the completion receives the error, or nothing. The SDK's callbacks hold a Ref to the
 * controller and test it, so the completion still runs if the controller has gone in the meantime,
 * while the flag update is skipped.
 */
#include "game/services/ConsentFormController.h"

#include "engine/core/Runtime.h"
#include "engine/services/ConsentInformation.h"
#include "engine/services/ServiceHub.h"
#include "game/services/ConsentAdsController.h"
#include "game/support/Log.h"

namespace {
eng::ConsentInformation& Sdk() { return eng::Runtime::Require().GetServices().Consent(); }

// Runs `first`, then `second`: the completion with UpdateErrorPopup appended.
ConsentFormController::Completion Then(ConsentFormController::Completion first,
                                       void (*second)(const std::optional<std::string>&)) {
    // The message goes to `first` as a copy, so `second` still reads it whole. An empty `first` is
    // skipped, which lets callers pass no completion.
    return [first = std::move(first), second](std::optional<std::string> message) {
        if (first) first(message);
        second(message);
    };
}
}  // namespace

bool ConsentFormController::CanRequestAds() { return Sdk().CanRequestAds(); }

void ConsentFormController::OnCreate() { Instance = this; }

void ConsentFormController::OnStart() {
    PrivacyButtonStatus = false;
    OnChangePrivacyButtonStatus.Invoke();
}

void ConsentFormController::OnDestroy() {
    // Clears the shared reference only if it still points here, so a controller created later
    // keeps its place.
    if (Instance.Get() == this) Instance = nullptr;
}

void ConsentFormController::UpdateErrorPopup(const std::optional<std::string>& message) {
    bool empty = !message || message->empty();
    (void)empty;
}

void ConsentFormController::GatherConsent(Completion onComplete) {
    Log::Info("Gathering consent.");
    eng::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeography = eng::DebugGeography::Disabled;
    parameters.testDeviceHashedIds = ConsentAdsController::TestDeviceIds();
    Completion complete = Then(std::move(onComplete), UpdateErrorPopup);
    eng::Ref<ConsentFormController> self(this);
    Sdk().Update(parameters, [self, complete](eng::FormError updateError) {
        // The flag is refreshed before the error test, so the listeners are also told after a
        // failed update.
        if (self) self->UpdatePrivacyButton();
        if (updateError) {
            complete(updateError);
            return;
        }
        if (Sdk().CanRequestAds()) {
            complete(std::nullopt);
            return;
        }
        Sdk().LoadAndShowConsentFormIfRequired([self, complete](eng::FormError formError) {
            if (self) self->UpdatePrivacyButton();
            complete(formError);
        });
    });
}

void ConsentFormController::ShowPrivacyOptionsForm(Completion onComplete) {
    Log::Info("Showing privacy options form.");
    Completion complete = Then(std::move(onComplete), UpdateErrorPopup);
    eng::Ref<ConsentFormController> self(this);
    Sdk().ShowPrivacyOptionsForm([self, complete](eng::FormError error) {
        if (self) self->UpdatePrivacyButton();
        complete(error);
    });
}

void ConsentFormController::ResetConsentInformation() {
    Sdk().Reset();
    UpdatePrivacyButton();
}

void ConsentFormController::UpdatePrivacyButton() {
    // Only Required turns the flag on. It is stored before the event, so listeners read the new
    // value.
    PrivacyButtonStatus = Sdk().PrivacyOptionsRequirement() == eng::PrivacyOptionsRequirementStatus::Required;
    OnChangePrivacyButtonStatus.Invoke();
}
