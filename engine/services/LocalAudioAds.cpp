/*
 * Simulates an audio-ad provider with timers and one Placement record per name. CreateAudioIconAd
 * starts a fill; when its timer fires the placement becomes available, ShowAd hands the spot to
 * the presenter, and the end of the spot schedules the next fill. Fill and end-of-spot answers
 * carry the placement's name and generation and look the record up again, so one whose placement
 * is gone or has moved on to another generation is dropped.
 */
#include "engine/services/LocalAudioAds.h"

#include "engine/services/ServiceHub.h"

#include <cctype>

namespace eng {

bool LocalAudioAds::IsAppKey(const std::string& key) {
    if (key.size() != 36) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        // The groups of 8, 4, 4, 4 and 12 digits plus four dashes make 36 characters, which puts
        // the dashes at 8, 8+1+4 = 13, 18 and 23.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

LocalAudioAds::LocalAudioAds(ServiceHub& hub, LocalAudioAdSettings settings)
    : _hub(hub), _settings(settings) {}

void LocalAudioAds::Initialize(const std::string& appKey) {
    bool valid = IsAppKey(appKey);
    _hub.Dispatcher().Post([this, valid] {
        if (!valid) {
            initializationFailed.Invoke(2, "The app key is not an audio-ad app key.");
            return;
        }
        // Set before the event, so a listener can call CreateAudioIconAd straight away; until then
        // that call returns without doing anything.
        _initialized = true;
        initializationFinished.Invoke();
    });
}

void LocalAudioAds::CreateAudioIconAd(const std::string& placement) {
    if (!_initialized) return;
    Placement& slot = _placements[placement];
    if (slot.created) return;
    slot.created = true;
    ScheduleFill(placement, _settings.fillSeconds);
}

void LocalAudioAds::SetIconPosition(const std::string& placement, AudioIconCorner corner, int xOffset,
                                    int yOffset) {
    // Looking up with [] adds a record if there is none, so position, size and callbacks can be
    // set before the ad is created. Such a record has `created` false and can't be shown.
    Placement& slot = _placements[placement];
    slot.spot.corner = corner;
    slot.spot.xOffset = xOffset;
    slot.spot.yOffset = yOffset;
}

void LocalAudioAds::SetIconSize(const std::string& placement, int size) {
    _placements[placement].spot.size = size;
}

void LocalAudioAds::ScheduleFill(const std::string& placement, double seconds) {
    // Raising the generation voids a fill still waiting for this placement, leaving just the
    // newest timer able to act.
    uint64_t generation = ++_placements[placement].generation;
    _hub.Dispatcher().Post(
        [this, placement, generation] {
            auto it = _placements.find(placement);
            if (it == _placements.end() || !it->second.created || it->second.generation != generation) return;
            if (!it->second.playing) SetAvailable(it->second, true);
        },
        seconds);
}

void LocalAudioAds::SetAvailable(Placement& placement, bool available) {
    // Listeners hear about changes only, not about a repeated value.
    if (placement.available == available) return;
    placement.available = available;
    if (placement.callbacks.availabilityChanged)
        placement.callbacks.availabilityChanged(available,
                                                available ? "{\"type\":\"audio_icon\",\"seconds\":6}" : "");
}

bool LocalAudioAds::IsAdAvailable(const std::string& placement) {
    auto it = _placements.find(placement);
    return it != _placements.end() && it->second.created && it->second.available && !it->second.playing;
}

void LocalAudioAds::ShowAd(const std::string& placement) {
    auto it = _placements.find(placement);
    if (it == _placements.end() || !it->second.created) return;
    Placement& slot = it->second;
    AudioAdPresenter* presenter = _hub.audioAdPresenter;
    auto failed = [&slot](const std::string& reason) {
        if (slot.callbacks.showFailed) slot.callbacks.showFailed(reason);
    };
    if (!slot.available || slot.playing) return failed("No ad is available for this placement.");
    if (!presenter) return failed("Nothing can play the spot.");
    // Ties the end of the spot to this showing. If the first fill made the generation 1, the end
    // handler accepts 1 and ScheduleFill raises it to 2, so a second call of the same handler is
    // ignored.
    uint64_t generation = slot.generation;
    auto onEnd = [this, placement, generation] {
        auto found = _placements.find(placement);
        if (found == _placements.end() || found->second.generation != generation) return;
        found->second.playing = false;
        if (found->second.callbacks.close) found->second.callbacks.close("completed");
        ScheduleFill(placement, _settings.refillSeconds);
    };
    auto onClick = [this, placement] {
        auto found = _placements.find(placement);
        if (found != _placements.end() && found->second.callbacks.click) found->second.callbacks.click();
    };
    if (!presenter->PlaySpot(slot.spot, onEnd, onClick)) return failed("The spot could not be played.");
    // Marked as playing only after the presenter has accepted the spot; a refusal leaves the ad
    // available for another try. It also comes before SetAvailable, so the availability callback
    // already sees the placement as busy.
    slot.playing = true;
    SetAvailable(slot, false);
    if (slot.callbacks.show) slot.callbacks.show();
    if (slot.callbacks.impression)
        slot.callbacks.impression("{\"placement\":\"" + placement + "\",\"revenue\":0.0021}");
}

void LocalAudioAds::RemoveAd(const std::string& placement) {
    auto it = _placements.find(placement);
    if (it == _placements.end()) return;
    bool playing = it->second.playing;
    // Copied because erasing the record destroys its callbacks, and `close` is still to be called.
    AudioAdCallbacks callbacks = it->second.callbacks;
    // Erased before StopSpot, so an end handler the presenter might run finds no placement and
    // can't report "completed" or schedule a refill.
    _placements.erase(it);
    if (playing) {
        if (AudioAdPresenter* presenter = _hub.audioAdPresenter) presenter->StopSpot();
        if (callbacks.close) callbacks.close("removed");
    }
}

void LocalAudioAds::ApplicationPause(bool paused) {
    for (auto& [name, slot] : _placements) {
        // Idle placements have nothing to pause and get no callback.
        if (!slot.playing) continue;
        if (AudioAdPresenter* presenter = _hub.audioAdPresenter) presenter->PauseSpot(paused);
        if (paused && slot.callbacks.pause) slot.callbacks.pause("application");
        if (!paused && slot.callbacks.resume) slot.callbacks.resume("application");
    }
}

}  // namespace eng
