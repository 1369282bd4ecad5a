#pragma once
// What the local outside services draw, made of the game's own UI objects on a canvas above
// everything: the consent form, the full-screen house-ad cards with their countdowns, the banner
// strip and the audio ad's icon (whose spot it plays). It offers itself to the services as their
// presenter while it is enabled. Countdowns run on real (unscaled) time, as an SDK's own screens do,
// so they also run while the consent form holds the game clock at 0.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/AudioAdPresenter.h"
#include "engine/services/ConsentPresenter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace eng

class ServiceOverlay : public eng::Component,
                       public eng::AdPresenter,
                       public eng::ConsentPresenter,
                       public eng::AudioAdPresenter {
public:
    // Authored (AdScreenBuilder).
    eng::Ref<eng::SceneObject> _consentPanel;
    eng::Ref<eng::SceneObject> _consentMain;     // accept, decline, manage options
    eng::Ref<eng::SceneObject> _consentOptions;  // personalised or not, back or close
    eng::Ref<eng::Text> _consentOptionsTitle;
    eng::Ref<eng::Text> _consentChoice;
    eng::Ref<eng::Text> _consentBack;  // caption: BACK on the form, CLOSE as privacy options
    eng::Ref<eng::SceneObject> _adPanel;
    eng::Ref<eng::Text> _adBadge;
    eng::Ref<eng::Text> _adHeadline;
    eng::Ref<eng::Text> _adBody;
    eng::Ref<eng::Text> _adCountdown;
    eng::Ref<eng::SceneObject> _adClose;
    eng::Ref<eng::SceneObject> _adSkip;
    eng::Ref<eng::SceneObject> _banner;
    eng::Ref<eng::Image> _bannerImage;
    eng::Ref<eng::Text> _bannerText;
    eng::Ref<eng::SceneObject> _audioIcon;
    eng::Ref<eng::AudioSource> _audioSource;
    std::shared_ptr<const eng::AudioClip> _spotClip;

    // Offers itself to the services.
    void OnEnable() override;
    void OnDisable() override;
    // Runs the card's countdown and the spot's clock.
    void OnUpdate() override;

    // eng::AdPresenter
    bool ShowCard(const eng::HouseAdCard& card, eng::HouseAdCardEvents events) override;
    bool CardShowing() const override;
    // The format of the card up now, if one is.
    std::optional<eng::AdFormat> CardFormat() const {
        return _card ? std::optional<eng::AdFormat>(_card->format) : std::nullopt;
    }
    void SetBanner(bool shown, glm::vec4 background, const std::string& text) override;
    bool BannerShowing() const override;
    // Tells the screen how much of its bottom the banner takes now.
    void KeepStrip();
    // eng::ConsentPresenter
    bool ShowConsentForm(eng::ConsentFormKind kind, bool accepted,
                         std::function<void(eng::ConsentChoice)> onChoice) override;
    bool FormShowing() const override;
    // eng::AudioAdPresenter
    bool PlaySpot(const eng::AudioSpot& spot, std::function<void()> onEnd,
                  std::function<void()> onClick) override;
    void PauseSpot(bool paused) override;
    void StopSpot() override;
    bool SpotPlaying() const override { return _spotPlaying; }

    // The buttons.
    void ConsentAnswer(eng::ConsentChoice choice);
    void ConsentOptions();
    void ConsentBack();
    void CloseCard();
    void SkipCard();
    void ClickCard();
    void ClickAudioIcon();

    // Class names of the overlay's panels that are up (PanelConsent, PanelHouseAd).
    std::vector<std::string> ActivePanelNames() const;

private:
    void EndCard();
    void EndSpot();
    static void SetShown(const eng::Ref<eng::SceneObject>& object, bool shown);

    // The consent form.
    std::function<void(eng::ConsentChoice)> _onConsent;
    eng::ConsentFormKind _formKind = eng::ConsentFormKind::Consent;
    // The card up now.
    std::optional<eng::HouseAdCard> _card;
    eng::HouseAdCardEvents _cardEvents;
    double _cardShownAt = 0.0;
    bool _rewarded = false;
    // The audio spot.
    bool _spotPlaying = false;
    bool _spotPaused = false;
    double _spotLeft = 0.0;
    std::function<void()> _onSpotEnd;
    std::function<void()> _onSpotClick;
};
