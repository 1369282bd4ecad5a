#pragma once
// Connects the game to the analytics service and the remote configuration. Before its first frame
// it checks the analytics service (the answer comes on a worker thread, which only sends the
// app-open event and starts the fetch), fetches the remote configuration once per launch and
// copies four remote values into the game: the two ad-timing settings of the bridge, the rate-us
// reward flag and a scale of the physics gravity. It also sends the game's named events, and starts
// the attribution SDK for the mediation ad manager.
#include "engine/core/Component.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class ServiceHub;
}

class AnalyticsManager : public eng::Component {
public:
    // Unavailable (for an unspecified reason) until the check completes, then its result.
    eng::DependencyStatus dependencyStatus() const;

    // Starts the dependency check.
    void OnStart() override;
    // Later answers of the services find no manager and do nothing.
    void OnDestroy() override;

    // Sends an event with that name and no parameters.
    void LogGameEvent(const std::string& eventName);
    static void Send(const std::string& eventName);
    // The activated remote value of that key as text; empty when there is none.
    std::string GetConfigData(const std::string& cfgName) const;

    void FetchComplete(eng::FetchTaskStatus task);
    // Applies the four keys in order; a missing or malformed one stops the reading there. A value
    // outside its key's range is malformed too.
    void GetData();

    // The values a key takes: a day at most between ads, any flag, a gravity from a quarter to four
    // times the engine's (past those a round cannot be won, or the fall overflows).
    struct KeyRange {
        const char* key;
        double low, high;
    };
    static constexpr KeyRange kShowAdsRange{"TimeOffsetShowAds", 0, 86400};
    static constexpr KeyRange kShowAoaRange{"TimeOffsetShowAOA", 0, 86400};
    static constexpr KeyRange kRateUsRange{"RateUSOffset", -2147483648.0, 2147483647.0};
    static constexpr KeyRange kPhysicsScaleRange{"PhysicsScale", 0.25, 4};

    // Starts the attribution SDK; run by the mediation ad manager's Init.
    static void InitAttributionSdk(const std::string& appKey);

    // Base-10 integer text, as the invariant culture reads it: blanks around, an optional sign.
    static std::optional<int64_t> ParseInteger(const std::string& text);
    // A float as the invariant culture reads it: blanks around, a sign, digits with thousands
    // commas, a decimal point and an exponent ("1,5" is 15). Not-a-number and infinities are refused.
    static std::optional<float> ParseFloat(const std::string& text);

    // What the worker thread may hold: the providers, and a pointer back that only the main thread
    // reads and clears.
    struct Link {
        std::atomic<int> dependencyStatus{static_cast<int>(eng::DependencyStatus::UnavailableOther)};
        eng::ServiceHub* services = nullptr;
        AnalyticsManager* owner = nullptr;
    };

private:
    // Any thread.
    static void FetchDataAsync(const std::shared_ptr<Link>& link);
    void OnActivated();

    std::shared_ptr<Link> _link = std::make_shared<Link>();
};
