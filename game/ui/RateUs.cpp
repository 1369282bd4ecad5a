/*
 * Turns a star tap into one of two outcomes. OnStart wires the buttons, RateStar records the
 * choice and reveals the matching confirm button, and that button runs StoreRating or LowRating.
 * Both save HasRated and hide the prompt, but only the store path also sets IS_RATE and opens the
 * page.
 */
#include "game/ui/RateUs.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameMaster.h"
#include "game/services/VarloBridge.h"
#include "game/support/Log.h"

namespace {
constexpr float kCloseDelay = 2.5f;
// Lets the store hand-off start before the prompt goes.
constexpr float kHideAfterStore = 0.15f;

void SetShown(const eng::Ref<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.Get()) b->Owner().SetActive(shown);
}
}  // namespace

void RateUs::OnStart() {
    for (size_t i = 0; i < starImages.size(); ++i) {
        eng::Image* star = starImages[i].Get();
        if (!star) continue;
        // Copied into the handler by value, so each star keeps its own position after the loop
        // moves on.
        int index = static_cast<int>(i);
        star->Owner().AddComponent<eng::Button>()->onClick.AddListener([this, index] { RateStar(index); });
    }
    // Bound once here, so a press runs its handler once however often the stars were tapped.
    if (eng::Button* rate = btnRate.Get()) rate->onClick.AddListener([this] { StoreRating(); });
    if (eng::Button* low = btnRate2.Get()) low->onClick.AddListener([this] { LowRating(); });
    StartRoutine(ShowBtnXAfterDelay(kCloseDelay));
    if (eng::SceneObject* coins = coinTxt.Get()) coins->SetActive(CoinRateOn());
}

bool RateUs::CoinRateOn() const {
    // A supplied function overrides the bridge entirely, even when it answers no.
    if (_isCoinRate) return _isCoinRate();
    return VarloBridge::instance && VarloBridge::GetCoinRate();
}

eng::Routine RateUs::ShowBtnXAfterDelay(float delay) {
    co_await eng::WaitForSeconds(delay);
    if (eng::SceneObject* close = btnX.Get()) close->SetActive(true);
}

// Tapping the fourth star passes index 3: rating becomes 4, stars 0 to 3 turn yellow and the store
// button replaces the low one. Index 2 still takes the low path. Later taps may change the choice
// freely, since nothing is saved until a confirm button is pressed.
void RateUs::RateStar(int starIndex) {
    rating = starIndex + 1;
    for (size_t i = 0; i < starImages.size(); ++i)
        if (eng::Image* star = starImages[i].Get())
            star->sprite = static_cast<int>(i) <= starIndex ? YellowStar : GreyStar;
    if (starIndex > 2) {
        OnShowBtnRate();
        SetShown(btnRate2, false);
        SetShown(btnRate, true);
    } else {
        SetShown(btnRate, false);
        SetShown(btnRate2, true);
        Log::Info("Rate star " + std::to_string(starIndex));
    }
    if (CoinRateOn() && !_rewardPaid) {
        // Marked before paying, so further taps on this instance add no coins. The mark is not
        // saved with the preferences.
        _rewardPaid = true;
        if (GameMaster* master = GameMaster::I()) master->AddMONEY(kCoinReward);
        if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_VideoReward);
    }
}

void RateUs::OnShowBtnRate() {
    if (eng::Button* rate = btnRate.Get()) rate->interactable = true;
}

void RateUs::OnHide() { Owner().SetActive(false); }

void RateUs::RateForUs() { StartRoutine(I_Rate()); }

eng::Routine RateUs::I_Rate() {
    eng::Application::OpenURL(kStoreUrl);
    co_await eng::WaitForSeconds(kHideAfterStore);
    OnHide();
}

void RateUs::StoreRating() {
    hasRated = true;
    // Stored before the store page is opened, so the answer is already on record when the player
    // leaves the game.
    eng::Prefs::SetInt("HasRated", 1);
    eng::Prefs::Save();
    RateForUs();
    eng::Prefs::SetInt("IS_RATE", 1);
    eng::Prefs::Save();
}

void RateUs::LowRating() {
    OnHide();
    hasRated = true;
    eng::Prefs::SetInt("HasRated", 1);
    eng::Prefs::Save();
}
