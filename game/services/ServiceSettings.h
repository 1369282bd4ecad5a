#pragma once
// The deployment settings of the outside services, from content/services.json: ad unit
// identifiers, SDK app keys and placement identifiers (deployment values, kept out of the code),
// the platform names sent with impressions, and how the local house ads behave.
#include <optional>
#include <string>

struct ServiceSettings {
    // Ad mediation (16 lowercase hexadecimal digits each).
    std::string adInterUnitId;
    std::string adRewardUnitId;
    std::string BannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string adPlatform;             // "ad_platform" of the ad_impression event
    std::string attributionAdPlatform;  // lowercase, in the attribution record
    // Attribution (16 lowercase hexadecimal digits). A secret: never logged.
    std::string attributionAppKey;
    // Audio ads: the app key (a UUID, a secret) and the icon placement (9 decimal digits).
    std::string audioAppKey;
    std::string iconPlacementId;
    // Consent: the test device (32 uppercase hexadecimal digits; a development value).
    std::string testDeviceId;
    // The local house ads.
    double loadSeconds = 1.0;
    float failChance = 0.15f;
    double closeAfterSeconds = 3.0;
    double rewardSeconds = 5.0;
    double audioFillSeconds = 2.0;
    double audioRefillSeconds = 90.0;
    // Remote configuration: how long one fetch may take.
    double fetchTimeoutSeconds = 5.0;

    // The settings of a file, or none with a one-line error naming the file and the field.
    static std::optional<ServiceSettings> Load(const std::string& path, std::string& error);
    static std::optional<ServiceSettings> Parse(const std::string& text, const std::string& source,
                                                std::string& error);
};
