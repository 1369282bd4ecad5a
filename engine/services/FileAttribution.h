#pragma once
// The local attribution SDK: checks its app key, answers its start-up callbacks, and appends every
// ad impression as a JSON line to a file in the data folder. The app key is never written or logged.
#include "engine/services/Attribution.h"
#include "engine/services/JsonLinesFile.h"

namespace eng {

class ServiceDispatcher;

class FileAttribution : public Attribution {
public:
    FileAttribution(ServiceDispatcher& dispatcher, const std::string& path);
    void PreInit(const std::string& appKey) override;
    void Init(const std::string& appKey, const AttributionConfig& config,
              std::function<void(int)> onInitCompleted,
              std::function<void(int, const std::string&)> onAttribution,
              const AttributionRemoteConfigSettings& remoteConfig) override;
    void TrackAdImpression(const AttributionAdImpression& impression) override;

    // 16 lowercase hexadecimal digits.
    static bool IsAppKey(const std::string& key);

private:
    ServiceDispatcher& _dispatcher;
    JsonLinesFile _file;
    bool _preInitialised = false;
};

}  // namespace eng
