#pragma once
// Builds the screens of the local outside services on a canvas above everything: the consent form,
// the house-ad card, the banner strip, the audio ad's icon and the cross-promotion button; and the
// privacy-options button of the settings screen.
#include <memory>

namespace eng {
class AudioClip;
class Scene;
class SceneObject;
}  // namespace eng
class PromotionManager;

class AdScreenBuilder {
public:
    // Buttons: "ConsentAccept", "ConsentDecline", "ConsentOptions", "ConsentPersonalised",
    // "ConsentNonPersonalised", "ConsentBack" (the consent form); "AdClose", "AdSkip", "AdInstall"
    // (the card); "AudioAdIcon"; "CrossPromotion".
    static void Build(eng::Scene& scene, std::shared_ptr<const eng::AudioClip> spot,
                      PromotionManager* promotion);
    // Adds "PrivacyOptions" to the settings screen under `uiRoot`, shown while the consent SDK says
    // privacy options are required.
    static void BuildPrivacyButton(eng::SceneObject& uiRoot);
};
