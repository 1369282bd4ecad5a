/*
 * Reads the deployment settings from JSON and accepts them only as a whole. Load fetches the text
 * and Parse walks the sections through one Reader, which remembers the first problem and turns
 * later field reads into no-ops. Text fields are required and must match a strict format, while
 * numbers may be left out and then keep the defaults of ServiceSettings. The caller gets either
 * complete settings or no value with a message naming the source.
 */
#include "game/services/ServiceSettings.h"

#include "engine/core/FileUtil.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The length must match exactly, so an empty text fails for every id format here. The cast to
// unsigned char is needed because the character tests are undefined for negative values.
bool AllOf(const std::string& text, size_t length, int (*test)(int)) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!test(static_cast<unsigned char>(c))) return false;
    return true;
}
int IsLowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }
int IsUpperHex(int c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }
int IsDigit(int c) { return std::isdigit(c); }

// The length is 8+4+4+4+12 digits plus four dashes, which fall at indexes 8, 13, 18 and 23.
// Uppercase digits are refused.
bool IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsLowerHex(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Holds references, and Section returns pointers into root, so the JSON value, source and error
// string must outlive it.
struct Reader {
    const Json& root;
    const std::string& source;
    std::string& error;
    bool ok = true;

    // A missing section is an error even if all its fields are optional; the null returned makes
    // Text and Number fall back quietly.
    const Json* Section(const char* name) {
        auto it = root.find(name);
        if (it == root.end() || !it->is_object()) {
            Fail(std::string(name) + " must be an object");
            return nullptr;
        }
        return &*it;
    }
    void Fail(const std::string& why) {
        // Only the first failure writes the message, so later ones cannot hide the original cause.
        if (ok) error = source + ": " + why;
        ok = false;
    }
    // A text field that passes `valid`; `what` says what it must be.
    std::string Text(const Json* section, const char* sectionName, const char* field,
                     bool (*valid)(const std::string&), const char* what) {
        if (!section || !ok) return "";
        auto it = section->find(field);
        // The type is tested before the conversion, since get throws on a value of another type.
        if (it == section->end() || !it->is_string() || !valid(it->get<std::string>())) {
            Fail(std::string(sectionName) + "." + field + " must be " + what);
            return "";
        }
        return it->get<std::string>();
    }
    // An optional number from `low` to `high`.
    double Number(const Json* section, const char* sectionName, const char* field, double fallback,
                  double low, double high) {
        if (!section || !ok) return fallback;
        auto it = section->find(field);
        // An absent number is no error, but one that is present and wrong fails the whole load
        // instead of falling back.
        if (it == section->end()) return fallback;
        // Both bounds are allowed. The finite test is needed because NaN would pass both
        // comparisons.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low ||
            it->get<double>() > high) {
            char range[64];
            // A closeAfterSeconds of 61 reports "house.closeAfterSeconds must be a number from 0
            // to 60".
            std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
            Fail(std::string(sectionName) + "." + field + " must be " + range);
            return fallback;
        }
        return it->get<double>();
    }
};

bool UnitId(const std::string& text) { return AllOf(text, 16, IsLowerHex); }
bool NineDigits(const std::string& text) { return AllOf(text, 9, IsDigit); }
bool TestDevice(const std::string& text) { return AllOf(text, 32, IsUpperHex); }
// The size is counted in bytes, so accented characters use up more than one of the 40.
bool PlatformName(const std::string& text) { return !text.empty() && text.size() <= 40; }

}  // namespace

// A read failure is reported here; otherwise Parse sets the error, using the path as its source
// name.
std::optional<ServiceSettings> ServiceSettings::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &why)) {
        error = path + ": " + why;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<ServiceSettings> ServiceSettings::Parse(const std::string& text, const std::string& source,
                                                      std::string& error) {
    // The false turns exceptions off: malformed text yields a discarded value, tested next
    // together with valid JSON that is not an object.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = source + ": not a JSON object";
        return std::nullopt;
    }
    Reader read{root, source, error};
    ServiceSettings s;
    const Json* mediation = read.Section("mediation");
    const char* unit = "16 lowercase hexadecimal digits";
    s.adInterUnitId = read.Text(mediation, "mediation", "interstitialUnitId", UnitId, unit);
    s.adRewardUnitId = read.Text(mediation, "mediation", "rewardedUnitId", UnitId, unit);
    s.BannerAdUnitId = read.Text(mediation, "mediation", "bannerUnitId", UnitId, unit);
    s.AppOpenAdUnitId = read.Text(mediation, "mediation", "appOpenUnitId", UnitId, unit);
    s.adPlatform =
        read.Text(mediation, "mediation", "adPlatform", PlatformName, "a name of 1 to 40 characters");
    s.attributionAdPlatform = read.Text(mediation, "mediation", "attributionAdPlatform", PlatformName,
                                        "a name of 1 to 40 characters");
    const Json* attribution = read.Section("attribution");
    s.attributionAppKey = read.Text(attribution, "attribution", "appKey", UnitId, unit);
    const Json* audio = read.Section("audioAds");
    s.audioAppKey =
        read.Text(audio, "audioAds", "appKey", IsUuid, "a UUID (8-4-4-4-12 lowercase hexadecimal digits)");
    s.iconPlacementId = read.Text(audio, "audioAds", "iconPlacementId", NineDigits, "9 decimal digits");
    const Json* consent = read.Section("consent");
    s.testDeviceId =
        read.Text(consent, "consent", "testDeviceId", TestDevice, "32 uppercase hexadecimal digits");
    const Json* house = read.Section("house");
    // Each number passes its current default as the fallback.
    s.loadSeconds = read.Number(house, "house", "loadSeconds", s.loadSeconds, 0.0, 600.0);
    // The range is checked as a double, before narrowing to float.
    s.failChance = static_cast<float>(read.Number(house, "house", "failChance", s.failChance, 0.0, 1.0));
    s.closeAfterSeconds = read.Number(house, "house", "closeAfterSeconds", s.closeAfterSeconds, 0.0, 60.0);
    s.rewardSeconds = read.Number(house, "house", "rewardSeconds", s.rewardSeconds, 0.0, 120.0);
    s.audioFillSeconds = read.Number(house, "house", "audioFillSeconds", s.audioFillSeconds, 0.0, 3600.0);
    s.audioRefillSeconds =
        read.Number(house, "house", "audioRefillSeconds", s.audioRefillSeconds, 0.0, 86400.0);
    const Json* remote = read.Section("remoteConfig");
    s.fetchTimeoutSeconds =
        read.Number(remote, "remoteConfig", "timeoutSeconds", s.fetchTimeoutSeconds, 0.1, 120.0);
    // One check at the end covers all the reads above; a partly filled result is never returned.
    if (!read.ok) return std::nullopt;
    return s;
}
