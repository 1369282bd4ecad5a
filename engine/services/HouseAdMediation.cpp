/*
 * Serves the studio's own promotional cards and banners behind the mediation interface, imitating
 * an SDK with delayed loads, failures and revenue. A card unit's slot goes from Empty through
 * Loading and Ready to Showing, then back to Empty; a banner has a slot too, but its visibility is
 * tracked apart from it. Load and CreateBanner queue FinishLoad on the hub's dispatcher, while
 * Show and UpdateBanner pass ready content to the hub's presenter and report what it earned.
 * Initialisation must be done by the time a load finishes, or that load fails.
 */
#include "engine/services/HouseAdMediation.h"

#include "engine/services/AdPresenter.h"
#include "engine/services/ServiceHub.h"

#include <cmath>

namespace eng {

namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::AppOpen: return "APPOPEN";
    case AdFormat::MRec: return "MREC";
    }
    return "UNKNOWN";
}

// The studio's other games, one per card in turn.
struct Creative {
    const char* headline;
    const char* body;
};
constexpr Creative kCreatives[] = {
    {"STACK SMASH", "Tap to drop, stack to the sky. Free on every store."},
    {"TINY TRUCKER", "Deliver anything, anywhere, before the clock runs out."},
    {"BONEFALL PLUS", "Every skin, no ads, twice the coins."},
};
// Taken from the array, so a new creative joins the rotation without another edit.
constexpr int kCreativeCount = static_cast<int>(sizeof kCreatives / sizeof kCreatives[0]);

}  // namespace

// The seed is read from _settings because the parameter has been moved from; _settings must
// therefore be declared before _random.
HouseAdMediation::HouseAdMediation(ServiceHub& hub, HouseAdSettings settings)
    : _hub(hub), _settings(std::move(settings)), _random(_settings.seed ^ 0x5eed0adu) {}

// The format number keeps one unit name apart across formats: a rewarded unit "x" becomes "1:x".
std::string HouseAdMediation::Key(AdFormat format, const std::string& unit) {
    return std::to_string(static_cast<int>(format)) + ":" + unit;
}

void HouseAdMediation::Initialize(std::function<void()> onInitialized) {
    _hub.Dispatcher().Post(
        [this, onInitialized = std::move(onInitialized)] {
            // Set before the callback. FinishLoad reads the flag, not Load, so a load requested
            // earlier can still fill if it finishes after this.
            _initialized = true;
            if (onInitialized) onInitialized();
        },
        0.1);
}

bool HouseAdMediation::IsReady(AdFormat format, const std::string& unit) {
    auto it = _slots.find(Key(format, unit));
    return it != _slots.end() && it->second.state == State::Ready;
}

void HouseAdMediation::Load(AdFormat format, const std::string& unit) {
    Slot& slot = _slots[Key(format, unit)];
    // One ad per unit: a load while one is loading, ready or on screen changes nothing.
    if (slot.state != State::Empty) return;
    StartLoad(format, unit, slot);
}

// Numbers the load and passes that number to the delayed call, which looks the slot up again by
// unit. Callers decide whether a load may start; this does not check the state.
void HouseAdMediation::StartLoad(AdFormat format, const std::string& unit, Slot& slot) {
    slot.state = State::Loading;
    uint64_t generation = ++slot.generation;
    ++_loadsStarted;
    _hub.Dispatcher().Post([this, format, unit, generation] { FinishLoad(format, unit, generation); },
                           _settings.loadSeconds);
}

// Settles a load as Ready or Empty, then raises its event. The random draw comes last in the
// failure test, so a forced failure or a missing initialisation uses up no random number.
void HouseAdMediation::FinishLoad(AdFormat format, const std::string& unit, uint64_t generation) {
    Slot* slot = nullptr;
    if (format == AdFormat::Banner) {
        auto it = _banners.find(unit);
        if (it != _banners.end()) slot = &it->second.slot;
    } else {
        auto it = _slots.find(Key(format, unit));
        if (it != _slots.end()) slot = &it->second;
    }
    // Drops a superseded load: if CreateBanner runs again during load 1, the slot moves to
    // generation 2 and the first completion is ignored.
    if (!slot || slot->generation != generation || slot->state != State::Loading) return;
    // The generator is the provider's own: the game's random sequence never moves for an ad.
    bool failed = _settings.failEveryLoad || !_initialized || _random.Value() < _settings.failChance;
    AdFormatEvents& events = Events(format);
    if (failed) {
        // Emptied before the event, so a handler can call Load again at once.
        slot->state = State::Empty;
        AdError error{204, _initialized ? "No fill" : "The SDK is not initialised"};
        if (events.loadFailed) events.loadFailed(unit, error);
        return;
    }
    slot->state = State::Ready;
    // A banner already wanted goes up here, so its displayed event comes before loaded.
    if (format == AdFormat::Banner) UpdateBanner(unit);
    if (events.loaded) events.loaded(unit);
}

void HouseAdMediation::Show(AdFormat format, const std::string& unit) {
    // Banners are shown through ShowBanner; for these two formats the call returns without raising
    // an event.
    if (format == AdFormat::Banner || format == AdFormat::MRec) return;
    Slot& slot = _slots[Key(format, unit)];
    AdFormatEvents& events = Events(format);
    AdPresenter* presenter = _hub.adPresenter;
    if (slot.state != State::Ready || !presenter || presenter->CardShowing()) {
        if (events.displayFailed)
            events.displayFailed(unit, AdError{-23, "The ad is not ready or cannot be shown"});
        // A failed show uses up a ready ad, which must then be loaded again; a slot that is
        // loading or showing keeps its state.
        if (slot.state == State::Ready) slot.state = State::Empty;
        return;
    }
    HouseAdCard card;
    card.format = format;
    card.unit = unit;
    // A rewarded card can be closed from the start, giving up the reward; other formats wait
    // closeAfter seconds and carry no reward time.
    card.closeAfter = format == AdFormat::Rewarded ? 0.0 : _settings.closeAfter;
    card.rewardAfter = format == AdFormat::Rewarded ? _settings.rewardSeconds : -1.0;
    const Creative& creative = kCreatives[_creative++ % kCreativeCount];
    card.headline = creative.headline;
    card.body = creative.body;
    uint64_t generation = slot.generation;
    HouseAdCardEvents cardEvents;
    cardEvents.clicked = [this, format, unit] {
        if (AdFormatEvents& e = Events(format); e.clicked) e.clicked(unit);
    };
    cardEvents.rewarded = [this, format, unit] {
        if (AdFormatEvents& e = Events(format); e.rewardReceived) e.rewardReceived(unit);
    };
    // The slot is emptied before hidden is raised, so a handler can load the next ad straight
    // away. The generation check keeps a late close from clearing a newer load, though hidden is
    // raised either way.
    cardEvents.closed = [this, format, unit, generation] {
        Slot& s = _slots[Key(format, unit)];
        if (s.generation == generation && s.state == State::Showing) s.state = State::Empty;
        if (AdFormatEvents& e = Events(format); e.hidden) e.hidden(unit);
    };
    if (!presenter->ShowCard(card, std::move(cardEvents))) {
        slot.state = State::Empty;
        if (events.displayFailed) events.displayFailed(unit, AdError{-23, "The card could not be shown"});
        return;
    }
    slot.state = State::Showing;
    ++slot.impressions;
    if (events.displayed) events.displayed(unit);
    ReportRevenue(format, unit);
}

// Picks an eCPM within the format's band and converts it to one impression's dollars. An
// interstitial with a draw of 0.25 gets 2 + 6 * 0.25 = 3.5 per thousand, so 3500 / 1e6 = 0.0035.
double HouseAdMediation::Revenue(AdFormat format) {
    // eCPM bands of a small studio, in dollars per thousand impressions.
    double low = 2.0, high = 8.0;
    switch (format) {
    case AdFormat::Rewarded: low = 8.0, high = 20.0; break;
    case AdFormat::Banner: low = 0.3, high = 1.2; break;
    case AdFormat::AppOpen: low = 3.0, high = 9.0; break;
    default: break;
    }
    double ecpm = low + (high - low) * static_cast<double>(_random.Value());
    return std::round(ecpm * 1000.0) / 1e6;  // one impression, to the thousandth of a cent
}

// The revenue is drawn before the handler is checked, so the random sequence advances the same
// with or without a listener.
void HouseAdMediation::ReportRevenue(AdFormat format, const std::string& unit) {
    AdImpression impression;
    impression.adUnitIdentifier = unit;
    impression.format = FormatName(format);
    impression.networkName = _settings.networkName;
    impression.revenue = Revenue(format);
    // Copied here, as are the unit and the impression, so the worker reads none of this object's
    // state.
    std::function<void(const std::string&, const AdImpression&)> handler = Events(format).revenuePaid;
    if (!handler) return;
    // As a real SDK does, from its own thread.
    _hub.Dispatcher().RunAsync(
        [handler = std::move(handler), unit, impression] { handler(unit, impression); }, nullptr);
}

// Also restarts an existing banner: it is taken down and its impression count cleared, but wanted,
// background, width and extras remain. One that was wanted therefore returns by itself once the
// new load fills.
void HouseAdMediation::CreateBanner(const std::string& unit, BannerPosition) {
    Banner& banner = _banners[unit];
    bool wasVisible = banner.visible;
    banner.slot.state = State::Empty;
    banner.slot.impressions = 0;
    banner.visible = false;
    if (wasVisible && _hub.adPresenter) _hub.adPresenter->SetBanner(false, banner.background, "");
    StartLoad(AdFormat::Banner, unit, banner.slot);
}

void HouseAdMediation::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                               const std::string& value) {
    _banners[unit].extras[key] = value;
}

void HouseAdMediation::SetBannerBackgroundColor(const std::string& unit, glm::vec4 color) {
    // Creates the entry if needed, so a colour set before CreateBanner is kept for it.
    _banners[unit].background = color;
    UpdateBanner(unit);
}

void HouseAdMediation::SetBannerWidth(const std::string& unit, float pixels) {
    _banners[unit].width = pixels;
}

void HouseAdMediation::ShowBanner(const std::string& unit) {
    auto it = _banners.find(unit);
    if (it == _banners.end()) return;  // never created: nothing to show
    it->second.wanted = true;
    UpdateBanner(unit);
}

void HouseAdMediation::HideBanner(const std::string& unit) {
    auto it = _banners.find(unit);
    if (it == _banners.end()) return;
    // The slot stays Ready, so a later ShowBanner needs no new load.
    it->second.wanted = false;
    UpdateBanner(unit);
}

// Brings the strip in line with wanted and the slot state; calling it again is harmless to the
// impression count. Without a presenter, visible stays as it was, and a later call can still put
// the banner up.
void HouseAdMediation::UpdateBanner(const std::string& unit) {
    auto it = _banners.find(unit);
    if (it == _banners.end()) return;
    Banner& banner = it->second;
    bool show = banner.wanted && banner.slot.state == State::Ready;
    AdPresenter* presenter = _hub.adPresenter;
    if (!presenter) return;
    if (show && !banner.visible) {
        // Cards and banners share this counter, so each new showing of either takes the next
        // creative.
        const Creative& creative = kCreatives[_creative++ % kCreativeCount];
        banner.text = std::string(creative.headline) + " - " + creative.body;
        presenter->SetBanner(true, banner.background, banner.text);
        banner.visible = true;
        // One impression per loaded banner while it is seen.
        if (banner.slot.impressions++ == 0) {
            // Hiding and showing the same loaded banner raises no second event and earns nothing
            // more; CreateBanner resets the count.
            if (AdFormatEvents& e = Events(AdFormat::Banner); e.displayed) e.displayed(unit);
            ReportRevenue(AdFormat::Banner, unit);
        }
    } else if (!show && banner.visible) {
        presenter->SetBanner(false, banner.background, "");
        banner.visible = false;
    } else if (show) {
        presenter->SetBanner(true, banner.background, banner.text);  // a new background colour
    }
}

}  // namespace eng
