/*
 * Sets up a runtime on a temporary data folder, puts scripted ads and file-backed analytics and
 * attribution into its service hub, and has the game's managers built on top. Requests go from the
 * managers into the scripted ads, which note them and leave loads unanswered until the test calls
 * a script method; that method fires the matching event back to whoever listens. Analytics are
 * written to a file of JSON lines in the same folder and read back from there. The order is fixed:
 * providers, then the build, then the frames that start the managers, then the callback that says
 * the SDK is up.
 */
#pragma once
// The service bridge, its managers and the consent controller as the game builds them, in a small
// headless world, on a scripted ad SDK the test drives: it says when loads end or fail, when an ad
// is closed or pays, and records what the managers asked of it.
#include "fixtures/TempDir.h"
#include "fixtures/TestScene.h"

#include "app/ContentPaths.h"
#include "app/ServicesBuilder.h"
#include "engine/core/FileUtil.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FileAttribution.h"
#include "game/services/MediationAdManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/VarloBridge.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct ScriptedAds : eng::AdMediation {
    struct LoadCall {
        eng::AdFormat format;
        double time;  // game clock
    };
    // Keeps the callback instead of running it, so the SDK counts as still starting until someone
    // calls `onInit`.
    void Initialize(std::function<void()> onInitialized) override {
        ++initializeCalls;
        onInit = std::move(onInitialized);
    }
    // A unit that was never loaded is inserted as false by the map, so it reads as not ready.
    bool IsReady(eng::AdFormat format, const std::string& unit) override { return ready[Key(format, unit)]; }
    void Load(eng::AdFormat format, const std::string&) override {
        // Nothing is answered here: the load stays pending until Loaded or LoadFailed. The time
        // lets a test measure the gap between two requests.
        loads.push_back({format, eng::Time::time()});
    }
    void Show(eng::AdFormat format, const std::string& unit) override {
        shows.push_back(format);
        // Showing uses the ad up, and does so before the displayed event, so a handler that asks
        // IsReady already sees it spent. The ad then stays open until the test calls Hidden.
        ready[Key(format, unit)] = false;
        // Calling an empty std::function throws, so an event without a listener is skipped, here
        // and in the scripts below.
        if (Events(format).displayed) Events(format).displayed(unit);
    }
    void CreateBanner(const std::string&, eng::BannerPosition) override { ++bannersCreated; }
    void SetBannerExtraParameter(const std::string&, const std::string& key,
                                 const std::string& value) override {
        extras[key] = value;
    }
    void SetBannerBackgroundColor(const std::string&, glm::vec4 color) override { background = color; }
    void SetBannerWidth(const std::string&, float pixels) override { width = pixels; }
    void ShowBanner(const std::string&) override { bannerShown = true; }
    void HideBanner(const std::string&) override { bannerShown = false; }

    // Scripts.
    void Loaded(eng::AdFormat format, const std::string& unit) {
        // Marked ready before the event, so a handler may show the ad straight from its loaded
        // callback.
        ready[Key(format, unit)] = true;
        if (Events(format).loaded) Events(format).loaded(unit);
    }
    // Leaves `ready` as it was; only the failure event goes out.
    void LoadFailed(eng::AdFormat format, const std::string& unit) {
        if (Events(format).loadFailed) Events(format).loadFailed(unit, {204, "No fill"});
    }
    void Hidden(eng::AdFormat format, const std::string& unit) {
        if (Events(format).hidden) Events(format).hidden(unit);
    }
    // Separate from Hidden, so a test decides whether the reward comes before the close, after it
    // or not at all.
    void Reward(const std::string& unit) {
        if (Events(eng::AdFormat::Rewarded).rewardReceived)
            Events(eng::AdFormat::Rewarded).rewardReceived(unit);
    }
    int LoadsOf(eng::AdFormat format) const {
        int count = 0;
        for (const auto& load : loads) count += load.format == format ? 1 : 0;
        return count;
    }
    static std::string Key(eng::AdFormat format, const std::string& unit) {
        // The format's number goes in front of the unit, so the same unit under two formats has
        // two entries: format value 1 with unit "abc" gives "1abc".
        return std::to_string(static_cast<int>(format)) + unit;
    }

    int initializeCalls = 0;
    std::function<void()> onInit;
    std::map<std::string, bool> ready;
    // In the order of the requests, for every format together; LoadsOf picks out one.
    std::vector<LoadCall> loads;
    std::vector<eng::AdFormat> shows;
    int bannersCreated = 0;
    bool bannerShown = false;
    // The banner's unit is ignored, so there is one set of values, and a later value for a key
    // replaces the earlier one.
    std::map<std::string, std::string> extras;
    glm::vec4 background{0.0f};
    float width = 0.0f;
};

inline ServiceSettings ContentServiceSettings() {
    std::string error;
    std::optional<ServiceSettings> settings =
        ServiceSettings::Load(ContentPaths::File(ContentPaths::Find(), "services.json"), error);
    // A failed load throws with the loader's message, so the test stops here with the cause
    // instead of running on empty settings.
    if (!settings) throw std::runtime_error(error);
    return *settings;
}

inline std::vector<nlohmann::ordered_json> JsonLines(const std::string& path) {
    std::string text;
    eng::ReadWholeFile(path, text);
    std::vector<nlohmann::ordered_json> lines;
    std::stringstream stream(text);
    // Each line is parsed as a document of its own, so a blank or broken line throws. A newline at
    // the end of the file adds no extra line.
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

struct ServicesRig {
    // `setup` may put other providers in before the managers are built.
    explicit ServicesRig(bool startSdk = true, const std::function<void(eng::ServiceHub&)>& setup = nullptr)
        : scene(Options(data)) {
        eng::ServiceHub& hub = scene->GetServices();
        hub.Dispatcher().SetDeterministic(true);
        auto scripted = std::make_unique<ScriptedAds>();
        // The raw pointer has to be taken before the move, which hands the object over to the hub.
        ads = scripted.get();
        hub.SetAds(std::move(scripted));
        hub.SetAnalytics(
            std::make_unique<eng::FileAnalytics>(hub.Dispatcher(), data.File("analytics.jsonl")));
        hub.SetAttribution(
            std::make_unique<eng::FileAttribution>(hub.Dispatcher(), data.File("attribution.jsonl")));
        // Runs after the defaults are in, so what it sets replaces them.
        if (setup) setup(hub);
        settings = ContentServiceSettings();
        ServicesBuilder::Build(*eng::SceneManager::GetActiveScene(), settings);
        scene->RunFrames(2);  // the consent controller starts the managers (no consent needed here)
        manager = VarloBridge::instance->MediationAdManager();
        // `onInit` is empty if nobody has called Initialize. With `startSdk` false a test can call
        // it later and watch what happens before the SDK is up.
        if (startSdk && ads->onInit) ads->onInit();
    }
    // Static because it runs while `scene` is being initialised; of the rig it may read only
    // `data`, which is declared earlier and so already built.
    static eng::RuntimeOptions Options(const TempDir& data) {
        eng::RuntimeOptions options;
        options.persistentDataPath = data.path;
        return options;
    }
    eng::Runtime& runtime() { return *scene; }
    // Runs `seconds` of game clock (time scale 1).
    void Run(double seconds) { scene->RunFor(seconds); }
    // Reads the whole file anew on each call, so the names start with events logged while the rig
    // was being built, in the order they were written.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const nlohmann::ordered_json& line : JsonLines(data.File("analytics.jsonl")))
            names.push_back(line["name"]);
        return names;
    }

    TempDir data;  // outlives the runtime, which saves the preferences as it goes
    TestScene scene;
    // Not owned; usable only as long as the hub in `scene` holds the object.
    ScriptedAds* ads = nullptr;
    ServiceSettings settings;
    MediationAdManager* manager = nullptr;
};
