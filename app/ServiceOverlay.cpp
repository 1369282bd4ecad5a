/*
 * Shows the services' consent form, house-ad card, banner and audio ad with the game's own scene
 * objects, as the service hub's presenter while enabled. An accepted request leaves its callbacks
 * here; a press, a choice or the clock in OnUpdate ends it later and reports back through them.
 * One form, one card and one spot can be up at a time, and a request that finds its place taken
 * returns false. State is cleared before a closing callback runs, so that callback may ask for the
 * next one. Times are unscaled, so countdowns go on while game time is slowed or stopped.
 */
#include "app/ServiceOverlay.h"

#include "app/PanelConsent.h"
#include "app/PanelHouseAd.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// The SDK's units (density-independent pixels) in canvas units of the 1080-wide reference.
constexpr float kUnitsPerDp = 2.625f;

void Write(const eng::Ref<eng::Text>& label, const std::string& text) {
    // A label that is not there is skipped, so the rest of the overlay still works.
    if (eng::Text* t = label.Get()) t->text = text;
}

}  // namespace

void ServiceOverlay::SetShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
    // Acts only on a change, so OnUpdate can call it every frame without activating the object
    // again.
    if (eng::SceneObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void ServiceOverlay::OnEnable() {
    eng::ServiceHub& hub = eng::Runtime::Require().GetServices();
    hub.adPresenter = this;
    hub.consentPresenter = this;
    hub.audioAdPresenter = this;
}

void ServiceOverlay::OnDisable() {
    eng::Runtime* runtime = eng::Runtime::Current();
    // While the program shuts down the runtime may already be gone, and then there is nothing to
    // sign off from.
    if (!runtime) return;
    eng::ServiceHub& hub = runtime->GetServices();
    // Each slot is emptied only if it still holds this overlay, so a presenter that has registered
    // since keeps its place.
    if (hub.adPresenter == this) hub.adPresenter = nullptr;
    if (hub.consentPresenter == this) hub.consentPresenter = nullptr;
    if (hub.audioAdPresenter == this) hub.audioAdPresenter = nullptr;
    // Gives the strip back, as no further update from here would do it.
    eng::Screen::SetBottomStrip(0.0f);
}

void ServiceOverlay::KeepStrip() {
    // The banner owns the strip it covers: the game's canvases lay out above its top edge.
    float top = 0.0f;
    // A banner whose parent is hidden covers nothing, so the whole hierarchy counts here. A hidden
    // banner leaves the strip at 0; one whose highest corner is at 150 makes it 150.
    if (eng::SceneObject* banner = _banner.Get(); banner && banner->ActiveInHierarchy())
        for (const glm::vec3& corner : eng::RectTransform::Of(*banner).GetWorldCorners())
            top = std::max(top, corner.y);
    eng::Screen::SetBottomStrip(top);
}

// --- The consent form ---

bool ServiceOverlay::ShowConsentForm(eng::ConsentFormKind kind, bool accepted,
                                     std::function<void(eng::ConsentChoice)> onChoice) {
    // The stored callback is also the mark that a form is up, so onChoice must not be empty.
    if (_onConsent) return false;
    _onConsent = std::move(onChoice);
    _formKind = kind;
    bool options = kind == eng::ConsentFormKind::PrivacyOptions;
    Write(_consentOptionsTitle, options ? "PRIVACY OPTIONS" : "MANAGE OPTIONS");
    Write(_consentChoice,
          options ? std::string("Now: ") + (accepted ? "personalised ads" : "non-personalised ads")
                  : "Choose how ads are picked for you");
    Write(_consentBack, options ? "CLOSE" : "BACK");
    // Privacy options open straight on the options page, the other kind on the main page. The page
    // is chosen before the panel shows, so the last form's page never appears.
    SetShown(_consentMain, !options);
    SetShown(_consentOptions, options);
    SetShown(_consentPanel, true);
    return true;
}

bool ServiceOverlay::FormShowing() const { return static_cast<bool>(_onConsent); }

void ServiceOverlay::ConsentAnswer(eng::ConsentChoice choice) {
    if (!_onConsent) return;
    std::function<void(eng::ConsentChoice)> answer = std::move(_onConsent);
    // A moved-from function may still hold something, so it is emptied by hand; otherwise the form
    // could still count as showing when the answer runs.
    _onConsent = nullptr;
    SetShown(_consentPanel, false);
    answer(choice);
}

void ServiceOverlay::ConsentOptions() {
    SetShown(_consentMain, false);
    SetShown(_consentOptions, true);
}

void ServiceOverlay::ConsentBack() {
    // Privacy options have no main page to go back to, so Back closes the form and answers
    // Unchanged. In the other kind it only turns the page, and the form goes on waiting for an
    // answer.
    if (_formKind == eng::ConsentFormKind::PrivacyOptions) {
        ConsentAnswer(eng::ConsentChoice::Unchanged);
        return;
    }
    SetShown(_consentOptions, false);
    SetShown(_consentMain, true);
}

// --- The house-ad card ---

bool ServiceOverlay::ShowCard(const eng::HouseAdCard& card, eng::HouseAdCardEvents events) {
    if (_card) return false;
    _card = card;
    _cardEvents = std::move(events);
    _cardShownAt = eng::Time::unscaledTime();
    _rewarded = false;
    const char* badge = card.format == eng::AdFormat::Rewarded  ? "REWARDED AD"
                        : card.format == eng::AdFormat::AppOpen ? "AD - WELCOME BACK"
                                                                : "AD";
    Write(_adBadge, badge);
    Write(_adHeadline, card.headline);
    Write(_adBody, card.body);
    // Both buttons are set afresh, as the last card may have left them in another state.
    SetShown(_adClose, false);
    SetShown(_adSkip, card.format == eng::AdFormat::Rewarded);
    SetShown(_adPanel, true);
    // Writes the first countdown at once, so the last card's text is not seen. It also opens the
    // close button right away when closeAfter is 0.
    OnUpdate();
    return true;
}

bool ServiceOverlay::CardShowing() const { return _card.has_value(); }

void ServiceOverlay::OnUpdate() {
    KeepStrip();
    double now = eng::Time::unscaledTime();
    if (_card) {
        double shown = now - _cardShownAt;
        // A negative rewardAfter marks a card without a reward, and closeAfter then decides when
        // it may be closed.
        if (_card->rewardAfter >= 0.0) {
            if (!_rewarded && shown >= _card->rewardAfter - 1e-9) {
                // Set before the handler is called, so the reward is given once per card. It also
                // ends the countdown, so "REWARD EARNED!" stays up.
                _rewarded = true;
                SetShown(_adSkip, false);
                SetShown(_adClose, true);
                Write(_adCountdown, "REWARD EARNED!");
                // Last: the handler may pay and change the screens below.
                if (_cardEvents.rewarded) _cardEvents.rewarded();
            } else if (!_rewarded) {
                // Rounded up to whole seconds: 5 seconds with 3.2 gone shows 2. The tiny margin
                // keeps a rounding error from turning an exact 5 into 6, and the lower limit keeps
                // 0 from being shown.
                int left = static_cast<int>(std::ceil(_card->rewardAfter - shown - 1e-9));
                Write(_adCountdown, "Reward in " + std::to_string(std::max(left, 1)));
            }
        } else if (shown >= _card->closeAfter - 1e-9) {
            SetShown(_adClose, true);
            Write(_adCountdown, "");
        } else {
            int left = static_cast<int>(std::ceil(_card->closeAfter - shown - 1e-9));
            Write(_adCountdown, "Close in " + std::to_string(std::max(left, 1)));
        }
    }
    if (_spotPlaying && !_spotPaused) {
        // The spot is timed here and not by the audio source, so it ends even without one. Paused
        // frames are not counted.
        _spotLeft -= eng::Time::unscaledDeltaTime();
        if (_spotLeft <= 1e-9) EndSpot();
    }
}

void ServiceOverlay::EndCard() {
    // The callbacks are taken out first, because a new card shown from `closed` stores its own in
    // the same field. Whether the card may end at all is for CloseCard and SkipCard to check.
    eng::HouseAdCardEvents events = std::move(_cardEvents);
    _cardEvents = {};
    _card.reset();
    SetShown(_adPanel, false);
    if (events.closed) events.closed();
}

void ServiceOverlay::CloseCard() {
    if (!_card) return;
    // The rule is checked again here and does not rest on the button being hidden: with closeAfter
    // 5, a call at 4.9 seconds does nothing.
    bool allowed = _card->rewardAfter >= 0.0
                       ? _rewarded
                       : eng::Time::unscaledTime() - _cardShownAt >= _card->closeAfter - 1e-9;
    if (allowed) EndCard();
}

void ServiceOverlay::SkipCard() {
    // A rewarded card closed before its countdown ends: no reward.
    if (_card && _card->rewardAfter >= 0.0 && !_rewarded) EndCard();
}

void ServiceOverlay::ClickCard() {
    // A click leaves the card up, so it can be reported more than once.
    if (_card && _cardEvents.clicked) _cardEvents.clicked();
}

// --- The banner ---

void ServiceOverlay::SetBanner(bool shown, glm::vec4 background, const std::string& text) {
    if (eng::Image* image = _bannerImage.Get()) image->color = background;
    // Hiding the banner, or showing it with an empty text, keeps the last text.
    if (shown && !text.empty()) Write(_bannerText, "AD  " + text);
    SetShown(_banner, shown);
    // The strip follows at once, without waiting for the next update.
    KeepStrip();
}

bool ServiceOverlay::BannerShowing() const {
    eng::SceneObject* banner = _banner.Get();
    // Tells whether the banner was switched on, even if a parent is hidden; KeepStrip asks whether
    // it can be seen.
    return banner && banner->ActiveSelf();
}

// --- The audio ad ---

bool ServiceOverlay::PlaySpot(const eng::AudioSpot& spot, std::function<void()> onEnd,
                              std::function<void()> onClick) {
    // Without a clip there is no length to count down, so the spot is refused and neither callback
    // is kept.
    if (_spotPlaying || !_spotClip) return false;
    _spotPlaying = true;
    _spotPaused = false;
    _spotLeft = _spotClip->Length();
    _onSpotEnd = std::move(onEnd);
    _onSpotClick = std::move(onClick);
    if (eng::SceneObject* icon = _audioIcon.Get()) {
        eng::RectTransform& rect = eng::RectTransform::Of(*icon);
        bool left =
            spot.corner == eng::AudioIconCorner::BottomLeft || spot.corner == eng::AudioIconCorner::TopLeft;
        bool bottom = spot.corner == eng::AudioIconCorner::BottomLeft ||
                      spot.corner == eng::AudioIconCorner::BottomRight;
        glm::vec2 corner(left ? 0.0f : 1.0f, bottom ? 0.0f : 1.0f);
        float size = static_cast<float>(spot.size) * kUnitsPerDp;
        rect.SetAnchors(corner, corner);
        // Anchor and pivot are the same corner, so the icon's own corner is what the offsets move.
        rect.SetPivot(corner);
        rect.SetSizeDelta({size, size});
        // The signs turn both offsets inwards: an xOffset of 10 gives 26.25 from a left corner and
        // -26.25 from a right one.
        rect.SetAnchoredPosition({(left ? 1.0f : -1.0f) * static_cast<float>(spot.xOffset) * kUnitsPerDp,
                                  (bottom ? 1.0f : -1.0f) * static_cast<float>(spot.yOffset) * kUnitsPerDp});
        icon->SetActive(true);
    }
    if (eng::AudioSource* source = _audioSource.Get()) {
        source->clip = _spotClip;
        source->Play();
    }
    return true;
}

void ServiceOverlay::PauseSpot(bool paused) {
    if (!_spotPlaying) return;
    // Stops the countdown in OnUpdate together with the sound, so the two stay in step.
    _spotPaused = paused;
    if (eng::AudioSource* source = _audioSource.Get()) paused ? source->Pause() : source->UnPause();
}

void ServiceOverlay::StopSpot() {
    if (!_spotPlaying) return;
    _spotPlaying = false;
    // Dropped without a call: a spot stopped from outside does not report its end.
    _onSpotEnd = nullptr;
    _onSpotClick = nullptr;
    if (eng::AudioSource* source = _audioSource.Get()) source->Stop();
    SetShown(_audioIcon, false);
}

void ServiceOverlay::EndSpot() {
    // Taken out before StopSpot, which would drop it. It runs last, when the spot is over and a
    // new one can start.
    std::function<void()> onEnd = std::move(_onSpotEnd);
    StopSpot();
    if (onEnd) onEnd();
}

void ServiceOverlay::ClickAudioIcon() {
    if (_spotPlaying && _onSpotClick) _onSpotClick();
}

std::vector<std::string> ServiceOverlay::ActivePanelNames() const {
    std::vector<std::string> names;
    // Only the form and the card are listed, the form first; the banner and the audio icon are not
    // counted as panels.
    if (eng::SceneObject* consent = _consentPanel.Get(); consent && consent->ActiveInHierarchy())
        if (PanelConsent* panel = consent->GetComponent<PanelConsent>()) names.push_back(panel->TypeName());
    if (eng::SceneObject* card = _adPanel.Get(); card && card->ActiveInHierarchy())
        if (PanelHouseAd* panel = card->GetComponent<PanelHouseAd>()) names.push_back(panel->TypeName());
    return names;
}
