#pragma once
// The attribution SDK: started with the app key, told of every paid ad impression. Tracking is
// safe from any thread; the start-up callbacks run on the main thread.
#include <functional>
#include <map>
#include <string>

namespace eng {

struct AttributionConfig {
    bool logging = false;
    bool debugMode = false;
    std::string socialNetworkAppId;
};

struct AttributionRemoteConfigSettings {
    bool enabled = false;
    int mergeType = 0;  // the SDK's default merge
    std::map<std::string, std::string> customProperties;
};

struct AttributionAdImpression {
    std::string adPlatform;
    std::string mediationPlatform;
    std::string adAppId;
    std::string adId;
    int adType = 0;
    double ecpm = 0.0;
    std::string currency;
    bool rendered = false;
    std::map<std::string, std::string> customProperties;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void PreInit(const std::string& appKey) = 0;
    virtual void Init(const std::string& appKey, const AttributionConfig& config,
                      std::function<void(int code)> onInitCompleted,
                      std::function<void(int code, const std::string& attribution)> onAttribution,
                      const AttributionRemoteConfigSettings& remoteConfig) = 0;
    virtual void TrackAdImpression(const AttributionAdImpression& impression) = 0;
};

}  // namespace eng
