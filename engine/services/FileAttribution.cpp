/*
 * Stands in for an attribution service on the local machine. PreInit records whether its key was
 * well formed, and Init needs that as well as a well-formed key of its own before it reports
 * success. Impressions take a separate path straight to the file, whatever the start-up gave.
 */
#include "engine/services/FileAttribution.h"

#include "engine/services/ServiceDispatcher.h"

namespace eng {

bool FileAttribution::IsAppKey(const std::string& key) {
    if (key.size() != 16) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

FileAttribution::FileAttribution(ServiceDispatcher& dispatcher, const std::string& path)
    : _dispatcher(dispatcher), _file(path) {}

// Each call overwrites the flag, so a malformed key after a good one makes the next Init answer 1.
void FileAttribution::PreInit(const std::string& appKey) { _preInitialised = IsAppKey(appKey); }

void FileAttribution::Init(const std::string& appKey, const AttributionConfig&,
                           std::function<void(int)> onInitCompleted,
                           std::function<void(int, const std::string&)> onAttribution,
                           const AttributionRemoteConfigSettings&) {
    // Result codes as the SDK gives them: 0 success, 1 a bad app key.
    int code = IsAppKey(appKey) && _preInitialised ? 0 : 1;
    _dispatcher.Post([code, onInitCompleted = std::move(onInitCompleted)] {
        if (onInitCompleted) onInitCompleted(code);
    });
    // A failed start gets only the completion code; after a success the attribution follows,
    // posted with a 0.5 second delay.
    if (code != 0) return;
    _dispatcher.Post(
        [onAttribution = std::move(onAttribution)] {
            if (onAttribution)
                onAttribution(0, R"({"network":"organic","campaign":"","install_type":"new"})");
        },
        0.5);
}

void FileAttribution::TrackAdImpression(const AttributionAdImpression& impression) {
    nlohmann::ordered_json record;
    record["name"] = "ad_impression";
    nlohmann::ordered_json parameters;
    parameters["ad_platform"] = impression.adPlatform;
    parameters["mediation_platform"] = impression.mediationPlatform;
    // Only whether an id was given is recorded, not the id itself.
    parameters["ad_app_id"] = impression.adAppId.empty() ? "" : "(set)";
    parameters["ad_id"] = impression.adId;
    parameters["ad_type"] = impression.adType;
    parameters["ecpm"] = impression.ecpm;
    parameters["currency"] = impression.currency;
    parameters["rendered"] = impression.rendered;
    parameters["custom_properties"] = impression.customProperties;
    record["parameters"] = parameters;
    record["time"] = JsonLinesFile::TimeStamp();
    _file.Append(record);
}

}  // namespace eng
