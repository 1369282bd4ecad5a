// The analytics manager: the dependency check answered on a worker thread, the one fetch of the
// launch, and the four remote keys applied in order, stopping at the first that is missing or
// malformed.
#include "ServicesRig.h"

#include "engine/core/Logger.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Physics.h"
#include "game/services/AnalyticsManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A remote configuration whose fetch always works and brings `values`.
struct FixedRemoteConfig : eng::RemoteConfig {
    explicit FixedRemoteConfig(eng::ServiceDispatcher& d, std::map<std::string, std::string> v)
        : dispatcher(d), values(std::move(v)) {}
    // The fetch is counted and its thread noted before the answer is posted, so both are set by
    // the time a completion is handled. The answer goes through the dispatcher instead of being
    // called here, and the fetched values stay invisible to GetValue until an activation.
    void FetchAsync(double, std::function<void(eng::FetchTaskStatus)> onDone) override {
        ++fetches;
        fetchThread = std::this_thread::get_id();
        dispatcher.Post([onDone] { onDone(eng::FetchTaskStatus::Completed); });
    }
    // The copy into `active` happens inside the posted job, not at the call, so a key read before
    // that job has run still finds the older set. The callback may be empty; the one of FetchAsync
    // may not.
    void ActivateAsync(std::function<void(bool)> onDone) override {
        dispatcher.Post([this, onDone] {
            active = values;
            if (onDone) onDone(true);
        });
    }
    // A key that is absent gives nullopt, which keeps it apart from a key whose value is an empty
    // string.
    std::optional<std::string> GetValue(const std::string& key) const override {
        auto it = active.find(key);
        return it == active.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    eng::ConfigInfo Info() const override {
        eng::ConfigInfo info;
        info.lastFetchStatus = eng::LastFetchStatus::Success;
        return info;
    }
    eng::ServiceDispatcher& dispatcher;
    std::map<std::string, std::string> values, active;
    // Atomic because FetchAsync adds to it on the thread that starts the fetch while the tests
    // read it from their own.
    std::atomic<int> fetches{0};
    std::thread::id fetchThread;
};

struct Remote {
    // The lambda captures the parameter and this object by reference, so it has to run while the
    // constructor does. It keeps a plain pointer to the configuration before the hub takes
    // ownership; that pointer is good only as long as the hub keeps the object.
    explicit Remote(std::map<std::string, std::string> values)
        : rig(true, [&](eng::ServiceHub& hub) {
              auto config = std::make_unique<FixedRemoteConfig>(hub.Dispatcher(), values);
              remote = config.get();
              hub.SetRemoteConfig(std::move(config));
          }) {
        // The dependency check, the fetch and the activation each answer later, through a worker
        // or the dispatcher. These frames let the chain run to its end, so a test can check the
        // results as soon as a Remote is built.
        rig.runtime().RunFrames(5);
    }
    // Must stay declared before `rig`. Members are initialised in this order, and the set-up
    // lambda run by rig's initialiser writes this pointer; declared after it, the null here would
    // wipe out what the lambda stored.
    FixedRemoteConfig* remote = nullptr;
    ServicesRig rig;
};

// Four good values, so nothing stops the reading. The blanks around 20 are accepted, and the scale
// multiplies the normal gravity: -9.81 * 1.5 = -14.715.
TEST(AnalyticsManagerTest, RemoteValuesReachTheBridgeAndTheGravity) {
    Remote r({{"TimeOffsetShowAds", "60"},
              {"TimeOffsetShowAOA", " 20 "},
              {"RateUSOffset", "1"},
              {"PhysicsScale", "1.5"}});
    EXPECT_EQ(r.remote->fetches.load(), 1) << "one fetch per launch";
    EXPECT_NE(r.remote->fetchThread, std::this_thread::get_id())
        << "started from the dependency check's thread";
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAds(), 60.0f);
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAOA(), 20.0f);
    EXPECT_TRUE(VarloBridge::instance->IsShowRewardRating);
    glm::vec3 g = eng::Physics::Gravity();
    EXPECT_FLOAT_EQ(g.y, -14.715f);
    EXPECT_FLOAT_EQ(g.x, 0.0f);
    std::vector<std::string> events = r.rig.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "app_open");
}

// Each row gives the state after the whole reading. A key that was not reached keeps its default:
// 45 s, 30 s, no rating and a gravity of -9.81. So 50, 20 and true with -9.81 means that three
// keys were applied and the fourth was refused.
TEST(AnalyticsManagerTest, TheReadingStopsAtTheFirstKeyThatIsMissingOrMalformed) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> values;
        float showAds, showAoa;
        bool rating;
        float gravityY;
    };
    const Case cases[] = {
        {"no TimeOffsetShowAds: none applied",
         {{"TimeOffsetShowAOA", "20"}, {"RateUSOffset", "1"}, {"PhysicsScale", "2"}},
         45,
         30,
         false,
         -9.81f},
        {"a PhysicsScale that is no number: the three before applied",
         {{"TimeOffsetShowAds", "50"},
          {"TimeOffsetShowAOA", "20"},
          {"RateUSOffset", "1"},
          {"PhysicsScale", "fast"}},
         50,
         20,
         true,
         -9.81f},
        {"RateUSOffset 2 reads as off",
         {{"TimeOffsetShowAds", "50"},
          {"TimeOffsetShowAOA", "20"},
          {"RateUSOffset", "2"},
          {"PhysicsScale", "1"}},
         50,
         20,
         false,
         -9.81f},
        {"1,5 reads as 15 (thousands separator), past the range of PhysicsScale",
         {{"TimeOffsetShowAds", "50"},
          {"TimeOffsetShowAOA", "20"},
          {"RateUSOffset", "0"},
          {"PhysicsScale", "1,5"}},
         50,
         20,
         false,
         -9.81f},
        {"an integer written as a decimal stops the reading",
         {{"TimeOffsetShowAds", "50.5"}, {"TimeOffsetShowAOA", "20"}},
         45,
         30,
         false,
         -9.81f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A launch of its own for each row. The last row expects 45 and 30 after earlier rows have
        // set 50 and 20, so the static values of the bridge must not carry over from one launch to
        // the next.
        Remote r(c.values);
        EXPECT_FLOAT_EQ(VarloBridge::TimeShowAds(), c.showAds);
        EXPECT_FLOAT_EQ(VarloBridge::TimeShowAOA(), c.showAoa);
        EXPECT_EQ(VarloBridge::instance->IsShowRewardRating, c.rating);
        EXPECT_NEAR(eng::Physics::Gravity().y, c.gravityY, 1e-3f);
    }
}

// The rows sit on both sides of the limits: 0 and 86400 are taken for TimeOffsetShowAds, -1 and
// 86401 are not; RateUSOffset must fit 32 bits; PhysicsScale runs from 0.25 to 4, both included.
// 3e38 still fits a float, so it is the range that refuses it and not the parsing.
TEST(AnalyticsManagerTest, AValueOutsideItsRangeStopsTheReadingAsAMalformedOneDoes) {
    struct Case {
        const char* key;
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"TimeOffsetShowAds", "0", true},         {"TimeOffsetShowAds", "86400", true},
        {"TimeOffsetShowAds", "-1", false},       {"TimeOffsetShowAds", "86401", false},
        {"TimeOffsetShowAOA", "0", true},         {"TimeOffsetShowAOA", "-30", false},
        {"TimeOffsetShowAOA", "9223372036854775807", false},
        {"RateUSOffset", "-2147483648", true},    {"RateUSOffset", "2147483648", false},
        {"PhysicsScale", "0.25", true},           {"PhysicsScale", "4", true},
        {"PhysicsScale", "3e38", false},          {"PhysicsScale", "1e20", false},
        {"PhysicsScale", "0", false},             {"PhysicsScale", "-1", false},
        {"PhysicsScale", "1e-40", false},         {"PhysicsScale", "0.2", false},
        {"PhysicsScale", "4.01", false},
    };
    // The order in which the manager applies the keys. The position of a key here is also the
    // number of keys applied before it, which is what `stop` is worked out from below.
    const std::vector<std::string> order = {"TimeOffsetShowAds", "TimeOffsetShowAOA", "RateUSOffset",
                                            "PhysicsScale"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Good values for the other keys; 2 for the gravity so its change shows.
        std::map<std::string, std::string> values = {{"TimeOffsetShowAds", "50"},
                                                     {"TimeOffsetShowAOA", "20"},
                                                     {"RateUSOffset", "1"},
                                                     {"PhysicsScale", "2"}};
        values[c.key] = c.value;
        // Emptied before the launch, so that a warning left by an earlier row cannot answer for
        // this one.
        eng::Logger::ClearCapture();
        Remote r(values);
        size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), c.key) - order.begin());
        // Every key before a refused one is applied, none from it on.
        size_t stop = c.taken ? order.size() : at;
        // With PhysicsScale refused, `stop` is 3: both times and the rating are applied and the
        // gravity is not. With TimeOffsetShowAds refused it is 0 and all four keep their defaults.
        // A taken value gives 4.
        bool adsApplied = stop > 0, aoaApplied = stop > 1, rateApplied = stop > 2, gravityApplied = stop > 3;
        EXPECT_FLOAT_EQ(VarloBridge::TimeShowAds(), adsApplied ? std::stof(values["TimeOffsetShowAds"]) : 45.0f);
        EXPECT_FLOAT_EQ(VarloBridge::TimeShowAOA(), aoaApplied ? std::stof(values["TimeOffsetShowAOA"]) : 30.0f);
        // RateUSOffset can be taken and still leave the rating off: -2147483648 is in range, so
        // the reading goes on to the gravity, but only 1 turns the rating on.
        EXPECT_EQ(VarloBridge::instance->IsShowRewardRating, rateApplied && values["RateUSOffset"] == "1");
        // The text is converted only when the key was applied. std::stof may throw on a refused
        // one such as 1e-40, which is below the normal range of a float.
        float scale = gravityApplied ? std::stof(values["PhysicsScale"]) : 1.0f;
        EXPECT_NEAR(eng::Physics::Gravity().y, -9.81f * scale, 1e-3f);
        EXPECT_EQ(eng::Logger::Contains(eng::LogType::Warning, "is outside its range"), !c.taken);
    }
}

TEST(AnalyticsManagerTest, AFailedFetchPlaysByTheValuesTheLastGoodOneKept) {
    // The remote configuration of the services' own tests, whose fetch fails every time, with the
    // values an earlier launch kept.
    struct FailingRemoteConfig : FixedRemoteConfig {
        using FixedRemoteConfig::FixedRemoteConfig;
        void FetchAsync(double, std::function<void(eng::FetchTaskStatus)> onDone) override {
            dispatcher.Post([onDone] { onDone(eng::FetchTaskStatus::Faulted); });
        }
        eng::ConfigInfo Info() const override {
            eng::ConfigInfo info;
            info.lastFetchStatus = eng::LastFetchStatus::Failure;
            info.lastFetchFailureReason = eng::FetchFailureReason::Error;
            return info;
        }
    };
    ServicesRig rig(true, [&](eng::ServiceHub& hub) {
        auto config = std::make_unique<FailingRemoteConfig>(hub.Dispatcher(), std::map<std::string, std::string>{});
        // Filled directly, as if activated by an earlier launch, while `values` is empty.
        // Activating after the failed fetch would copy the empty set over these and the defaults
        // would show, so the numbers below also prove that the kept values were left alone. The
        // gravity is -9.81 * 0.5 = -4.905.
        config->active = {{"TimeOffsetShowAds", "70"},
                          {"TimeOffsetShowAOA", "25"},
                          {"RateUSOffset", "0"},
                          {"PhysicsScale", "0.5"}};
        hub.SetRemoteConfig(std::move(config));
    });
    rig.runtime().RunFrames(5);
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAds(), 70.0f);
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAOA(), 25.0f);
    EXPECT_NEAR(eng::Physics::Gravity().y, -4.905f, 1e-3f);
}

// Both parsers return an empty optional for text they refuse. Blanks at the ends and a leading
// sign are fine, blanks inside are not, and an integer one past INT64_MAX is refused, not wrapped
// or clamped.
TEST(AnalyticsManagerTest, NumbersAreReadAsTheInvariantCultureReadsThem) {
    EXPECT_EQ(AnalyticsManager::ParseInteger("60"), 60);
    EXPECT_EQ(AnalyticsManager::ParseInteger(" -7 "), -7);
    EXPECT_EQ(AnalyticsManager::ParseInteger("+3"), 3);
    EXPECT_EQ(AnalyticsManager::ParseInteger("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", " ", "-", "1.5", "1e3", "0x10", "12a", "9223372036854775808", "1 2"})
        EXPECT_FALSE(AnalyticsManager::ParseInteger(bad)) << bad;
    // A comma after a digit is skipped wherever it stands, with no check that groups have three
    // digits, which makes "1,5" fifteen. A comma with no digit before it, as in ",5" below, is
    // refused.
    const std::pair<const char*, float> good[] = {
        {"1.5", 1.5f},   {" 2 ", 2.0f},     {"-0.5", -0.5f}, {"1,5", 15.0f}, {"1,000.25", 1000.25f},
        {"1e2", 100.0f}, {"2.5E-1", 0.25f}, {".5", 0.5f},    {"3.", 3.0f},   {"+4", 4.0f}};
    for (const auto& [text, value] : good) {
        ASSERT_TRUE(AnalyticsManager::ParseFloat(text)) << text;
        EXPECT_FLOAT_EQ(*AnalyticsManager::ParseFloat(text), value) << text;
    }
    // 1e99 is a well-formed number too large for a float; it is refused and does not become
    // infinity, just as the words NaN and Infinity are.
    for (const char* bad : {"", "fast", "1.5.2", ",5", "1e", "NaN", "Infinity", "1e99", "1.5f", "- 1"})
        EXPECT_FALSE(AnalyticsManager::ParseFloat(bad)) << bad;
}

TEST(AnalyticsManagerTest, UnavailableDependenciesMeanOneErrorAndNoFetch) {
    eng::Logger::ClearCapture();
    FixedRemoteConfig* remote = nullptr;
    ServicesRig rig(true, [&](eng::ServiceHub& hub) {
        hub.SetAnalytics(nullptr);  // the quiet provider answers "unavailable"
        auto config =
            std::make_unique<FixedRemoteConfig>(hub.Dispatcher(), std::map<std::string, std::string>{});
        remote = config.get();
        hub.SetRemoteConfig(std::move(config));
    });
    rig.runtime().RunFrames(5);
    // The configuration here would have answered any fetch with success, so a count of 0 shows
    // that the failed check ended the start-up before the fetch.
    EXPECT_EQ(remote->fetches.load(), 0);
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 1);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "UnavailableDisabled"));
}

// Unlike the failed fetch with kept values, there is nothing from an earlier launch to read here,
// so the interval stays at its default of 45 s.
TEST(AnalyticsManagerTest, AFailedFetchSaysSoAndChangesNothing) {
    eng::Logger::ClearCapture();
    ServicesRig rig;  // the quiet remote configuration fails every fetch
    rig.runtime().RunFrames(5);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Fetch encountered an error."));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Fetch failed for unknown reason"));
    EXPECT_FLOAT_EQ(VarloBridge::TimeShowAds(), 45.0f);
}

}  // namespace
