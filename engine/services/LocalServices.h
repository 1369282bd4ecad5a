#pragma once
// Installs the local providers of every outside service on a hub: what the game runs on when no
// commercial SDK is there. Files go in the data folder: analytics.jsonl, attribution.jsonl,
// consent.json and remote_config.json (the activated remote values).
#include "engine/services/HouseAdMediation.h"
#include "engine/services/LocalAudioAds.h"

#include <string>

namespace eng {

class ServiceHub;

enum class AdsMode { House, None, Fail };

struct LocalServiceOptions {
    std::string dataPath;          // empty: nothing is written
    AdsMode ads = AdsMode::House;  // None: no ads and no consent form; Fail: every ad load fails
    HouseAdSettings house;
    LocalAudioAdSettings audio;
    std::string remoteConfigSource;  // a file or an http(s) address
    double fetchTimeoutSeconds = 5.0;
    bool deterministic = false;  // headless: answers land on the same frames every run
};

class LocalServices {
public:
    static void Install(ServiceHub& hub, const LocalServiceOptions& options);
};

}  // namespace eng
