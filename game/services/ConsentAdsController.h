#pragma once
// Gathers the player's privacy consent before any advertisement is requested, then starts the ad
// SDKs. Before its first frame it freezes the game clock (time scale 0), gathers consent (the form
// shows when the SDK says it is required), starts the mediation ads, the audio ads and the
// mobile-ads SDK, and lets time run again. If nothing has let time run after 10 s of real time, a
// safety call does.
//
// While the gathering is under way the clock is held at 0 every frame, so that the gameplay scene
// starting behind the form (GameMaster sets time scale 1 when it starts) does not run the game
// under an open consent form; the safety call ends that too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <optional>
#include <string>
#include <vector>

class ConsentFormController;

class ConsentAdsController : public eng::Component {
public:
    static constexpr float kSafetyResumeSeconds = 10.0f;

    inline static eng::Ref<ConsentAdsController> Instance;
    // The development test device (content/services.json), set before the controller starts.
    inline static std::string TestDeviceId;
    // "SIMULATOR" and the test device.
    static std::vector<std::string> TestDeviceIds();

    // No value: the ad start-up has not begun (or failed); false: begun; true: the mobile-ads SDK
    // reported completion. Lasts for the launch (this runtime), across scene changes.
    static std::optional<bool> IsInitialized();

    // Authored.
    eng::Ref<ConsentFormController> _consentController;

    bool IsDidResumeGame() const { return _isDidResumeGame; }

    void InitializeAdsConsent();
    void InitializeAds();
    void OpenPrivacyOptions();
    void OpenAdInspector();

    // Sets Instance.
    void OnCreate() override;
    // Time scale 0, the safety call, the SDK options, then the start-up.
    void OnStart() override;
    // Holds the clock at 0 while consent is being gathered.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    eng::Routine IE_SafetyResume();
    void OnConsentGathered(const std::optional<std::string>& error);
    static void SetInitialized(std::optional<bool> value);

    bool _isDidResumeGame = false;
    bool _safetyResumed = false;
};
