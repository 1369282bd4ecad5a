/*
 * Carries remote settings into the game through a chain of callbacks and passes events on to the
 * analytics service. OnStart begins the dependency check; if the service is available, the chain
 * runs through the fetch, FetchComplete and the activation to GetData, which applies the values.
 * The callbacks hold a shared Link instead of the manager, so they can outlive it, and OnDestroy
 * clears the owner they look for. The two parsers turn the text values into numbers and answer
 * nullopt for text they cannot read in full.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Logger.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/services/ServiceHub.h"
#include "game/services/VarloBridge.h"
#include "game/support/Log.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// Text made of blanks alone comes back empty, which both parsers then refuse. The cast to unsigned
// char is needed because isspace is undefined for negative values.
std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string LocalDateTime(std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r writes into the caller's own buffer, so calls on different threads do not
    // overwrite one another's result.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

std::optional<int64_t> AnalyticsManager::ParseInteger(const std::string& text) {
    std::string t = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    uint64_t value = 0;
    // The negative side reaches one further than the positive, so the limit on the magnitude
    // depends on the sign.
    const uint64_t limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        uint64_t digit = static_cast<uint64_t>(t[i] - '0');
        // Checked before multiplying, so value never passes the limit. For "9223372036854775808"
        // the last digit is 8, and 922337203685477580 is greater than (limit - 8) / 10 =
        // 922337203685477579, so it is refused; with a minus sign the same digits fit.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // The lowest value is returned directly, as its magnitude does not fit in int64_t and could
    // not be negated.
    if (negative) return value == limit ? INT64_MIN : -static_cast<int64_t>(value);
    return static_cast<int64_t>(value);
}

// Checks the form by hand while copying it into plain, so strtof sees a complete number without
// commas: "1,234.5e1" becomes "1234.5e1" and gives 12345.
std::optional<float> AnalyticsManager::ParseFloat(const std::string& text) {
    std::string t = Trim(text);
    std::string plain;  // the number without its thousands separators, for strtod
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
    bool digits = false;
    for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == ','); ++i) {
        if (t[i] == ',') {
            if (!digits) return std::nullopt;  // a separator needs a digit before it
            continue;
        }
        digits = true;
        plain += t[i];
    }
    if (i < t.size() && t[i] == '.') {
        plain += t[i++];
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
            digits = true;
            plain += t[i];
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (!digits) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain += t[i++];
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
        bool exponent = false;
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
            exponent = true;
            plain += t[i];
        }
        if (!exponent) return std::nullopt;
    }
    // Leftover text refuses the whole value, so "1.5x" is not read as 1.5.
    if (i != t.size()) return std::nullopt;
    float value = std::strtof(plain.c_str(), nullptr);
    // A well-formed number can still be too large for a float: "1e50" becomes infinity here and is
    // refused.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

eng::DependencyStatus AnalyticsManager::dependencyStatus() const {
    return static_cast<eng::DependencyStatus>(_link->dependencyStatus.load());
}

void AnalyticsManager::OnStart() {
    // Both pointers are set before the check starts, because its callback reads the link from
    // another thread.
    _link->services = &eng::Runtime::Require().GetServices();
    _link->owner = this;
    // The callback captures this copy and not the manager, which keeps the link alive even if the
    // manager is destroyed first.
    std::shared_ptr<Link> link = _link;
    link->services->AnalyticsService().CheckAndFixDependenciesAsync([link](eng::DependencyStatus status) {
        // On a worker thread: the status, the app-open event and the fetch, nothing else.
        link->dependencyStatus = static_cast<int>(status);
        if (status == eng::DependencyStatus::Available) {
            link->services->AnalyticsService().LogEvent(eng::Analytics::kEventAppOpen);
            FetchDataAsync(link);
        } else {
            eng::Logger::Error("Could not resolve all analytics dependencies: " + eng::ToString(status));
        }
    });
}

void AnalyticsManager::OnDestroy() { _link->owner = nullptr; }

void AnalyticsManager::FetchDataAsync(const std::shared_ptr<Link>& link) {
    Log::Info("Fetching data...");
    std::shared_ptr<Link> held = link;
    link->services->RemoteConfigService().FetchAsync(0.0, [held](eng::FetchTaskStatus task) {
        // The owner is looked up when the answer arrives, not when the fetch starts, so a manager
        // destroyed meanwhile is not called.
        if (AnalyticsManager* owner = held->owner) owner->FetchComplete(task);
    });
}

// The task's status just picks the log line; what happens next is decided by the service's own
// record of the last fetch.
void AnalyticsManager::FetchComplete(eng::FetchTaskStatus task) {
    if (task == eng::FetchTaskStatus::Canceled)
        Log::Info("Fetch canceled.");
    else if (task == eng::FetchTaskStatus::Faulted)
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");
    eng::RemoteConfig& config = eng::Runtime::Require().GetServices().RemoteConfigService();
    eng::ConfigInfo info = config.Info();
    switch (info.lastFetchStatus) {
    case eng::LastFetchStatus::Success: {
        // The keys are read once the activation has finished, so they see the new values.
        std::shared_ptr<Link> link = _link;
        config.ActivateAsync([link](bool) {
            if (AnalyticsManager* owner = link->owner) owner->OnActivated();
        });
        break;
    }
    case eng::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == eng::FetchFailureReason::Throttled)
            Log::Info("Fetch throttled until " + LocalDateTime(info.throttledEndTime));
        else if (info.lastFetchFailureReason == eng::FetchFailureReason::Error)
            Log::Info("Fetch failed for unknown reason");
        // What the last good fetch brought is still the active set: a launch offline plays by it.
        GetData();
        break;
    case eng::LastFetchStatus::Pending: Log::Info("Latest Fetch call still pending."); break;
    }
}

void AnalyticsManager::OnActivated() { GetData(); }

void AnalyticsManager::GetData() {
    eng::RemoteConfig& config = eng::Runtime::Require().GetServices().RemoteConfigService();
    // A value outside its range is as malformed as one that is no number: one warning, and the
    // reading stops there.
    auto inRange = [](const KeyRange& range, double value, const std::string& text) {
        // Both bounds are allowed: a physics scale of 0.25 or 4 passes, 4.1 does not.
        if (value >= range.low && value <= range.high) return true;
        eng::Logger::Warning(std::string("Remote value ") + range.key + " \"" + Trim(text).substr(0, 40) +
                             "\" is outside its range; the reading stops there");
        return false;
    };
    // Missing, unreadable and out-of-range values all come back as nullopt, and the caller stops
    // on it; the warning here is for the last case alone.
    auto integer = [&](const KeyRange& range) -> std::optional<int64_t> {
        std::optional<std::string> text = config.GetValue(range.key);
        std::optional<int64_t> value = text ? ParseInteger(*text) : std::nullopt;
        if (value && !inRange(range, static_cast<double>(*value), *text)) return std::nullopt;
        return value;
    };
    // Values are applied as they are read, with no undoing: if the rate-us value is missing, both
    // ad timings stay set and the gravity is left alone.
    std::optional<int64_t> showAds = integer(kShowAdsRange);
    if (!showAds) return;
    VarloBridge::SetTimeShowAds(static_cast<float>(*showAds));
    std::optional<int64_t> showAoa = integer(kShowAoaRange);
    if (!showAoa) return;
    VarloBridge::SetTimeShowAOA(static_cast<float>(*showAoa));
    eng::Prefs::Save();
    std::optional<int64_t> rate = integer(kRateUsRange);
    if (!rate) return;
    // Just the value 1 turns the reward on; other numbers in range turn it off. Without a bridge
    // the flag is skipped and the reading goes on.
    if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->IsShowRewardRating = *rate == 1;
    std::optional<std::string> scaleText = config.GetValue(kPhysicsScaleRange.key);
    std::optional<float> scale = scaleText ? ParseFloat(*scaleText) : std::nullopt;
    if (!scale || !inRange(kPhysicsScaleRange, *scale, *scaleText)) return;
    // The scale multiplies the gravity in force at this moment, not a stored base: 0.5 turns -9.81
    // into -4.905.
    eng::Physics::SetGravity(eng::Physics::Gravity() * *scale);
}

void AnalyticsManager::LogGameEvent(const std::string& eventName) { Send(eventName); }

void AnalyticsManager::Send(const std::string& eventName) {
    // Without a running Runtime the event is dropped quietly, whereas Require is used where the
    // services must exist.
    if (eng::Runtime* runtime = eng::Runtime::Current())
        runtime->GetServices().AnalyticsService().LogEvent(eventName);
}

std::string AnalyticsManager::GetConfigData(const std::string& cfgName) const {
    std::optional<std::string> value =
        eng::Runtime::Require().GetServices().RemoteConfigService().GetValue(cfgName);
    // A key with no value and a key holding empty text look the same to the caller.
    return value ? *value : std::string();
}

void AnalyticsManager::InitAttributionSdk(const std::string& appKey) {
    eng::Attribution& sdk = eng::Runtime::Require().GetServices().AttributionSdk();
    // PreInit comes before Init and gets the same key. The callbacks below capture nothing, so
    // they do not depend on how long an object lives.
    sdk.PreInit(appKey);
    eng::AttributionConfig config;
    config.logging = true;
    eng::AttributionRemoteConfigSettings remote;
    remote.enabled = true;
    sdk.Init(
        appKey, config,
        [](int code) { Log::Info("Attribution SDK initialised, result code " + std::to_string(code)); },
        [](int code, const std::string& attribution) {
            if (code != 0)
                Log::Info("Attribution failed with error code " + std::to_string(code));
            else
                Log::Info("Attribution: " + attribution);
        },
        remote);
}
