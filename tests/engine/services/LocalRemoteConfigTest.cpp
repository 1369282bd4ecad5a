// The remote configuration fetched for real: from an http server of the test's own on 127.0.0.1,
// from a file, and what a failed, throttled or timed-out fetch leaves in place.
#include "fixtures/LocalHttpServer.h"
#include "fixtures/TempDir.h"

#include "engine/core/FileUtil.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/ServiceDispatcher.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

struct Config {
    explicit Config(const std::string& source, double timeout = 5.0) {
        dispatcher.SetDeterministic(true);
        eng::LocalRemoteConfigSettings settings;
        settings.source = source;
        settings.activatedPath = data.File("remote_config.json");
        settings.timeoutSeconds = timeout;
        config = std::make_unique<eng::LocalRemoteConfig>(dispatcher, settings);
    }
    // Fetches and, when it worked, activates; returns the fetch task's outcome.
    eng::FetchTaskStatus FetchAndActivate() {
        std::optional<eng::FetchTaskStatus> task;
        config->FetchAsync(0.0, [&](eng::FetchTaskStatus t) { task = t; });
        for (int i = 0; i < 100 && !task; ++i) dispatcher.Pump(now += 0.1);
        if (task == eng::FetchTaskStatus::Completed) {
            bool activated = false;
            config->ActivateAsync([&](bool) { activated = true; });
            for (int i = 0; i < 10 && !activated; ++i) dispatcher.Pump(now += 0.1);
        }
        return task.value_or(eng::FetchTaskStatus::Canceled);
    }
    std::string Value(const std::string& key) { return config->GetValue(key).value_or("(none)"); }

    TempDir data;
    eng::ServiceDispatcher dispatcher;
    std::unique_ptr<eng::LocalRemoteConfig> config;
    double now = 0.0;
};

TEST(LocalRemoteConfigTest, ValuesAreFetchedFromAnHttpServerAndActivated) {
    LocalHttpServer server;
    server.Answer(200, R"({"TimeOffsetShowAds":"60","PhysicsScale":1.5,"RateUSOffset":1,"Flag":true})");
    Config remote(server.Url());
    EXPECT_EQ(remote.Value("TimeOffsetShowAds"), "(none)") << "no in-app defaults";
    EXPECT_EQ(remote.FetchAndActivate(), eng::FetchTaskStatus::Completed);
    EXPECT_EQ(remote.config->Info().lastFetchStatus, eng::LastFetchStatus::Success);
    EXPECT_EQ(remote.Value("TimeOffsetShowAds"), "60");
    EXPECT_EQ(remote.Value("PhysicsScale"), "1.5");
    EXPECT_EQ(remote.Value("RateUSOffset"), "1");
    EXPECT_EQ(remote.Value("Flag"), "true");
    EXPECT_EQ(server.Requests(), 1);
}

TEST(LocalRemoteConfigTest, ValuesAreFetchedFromAFileInEitherLayout) {
    TempDir folder;
    ASSERT_TRUE(eng::WriteFileAtomic(folder.File("flat.json"), R"({"TimeOffsetShowAOA":"20"})"));
    ASSERT_TRUE(
        eng::WriteFileAtomic(folder.File("entries.json"), R"({"entries":{"TimeOffsetShowAOA":"25"}})"));
    Config flat(folder.File("flat.json"));
    EXPECT_EQ(flat.FetchAndActivate(), eng::FetchTaskStatus::Completed);
    EXPECT_EQ(flat.Value("TimeOffsetShowAOA"), "20");
    Config entries(folder.File("entries.json"));
    EXPECT_EQ(entries.FetchAndActivate(), eng::FetchTaskStatus::Completed);
    EXPECT_EQ(entries.Value("TimeOffsetShowAOA"), "25");
}

TEST(LocalRemoteConfigTest, AFetchThatTimesOutKeepsTheLastActivatedValues) {
    LocalHttpServer server;
    server.Answer(200, R"({"TimeOffsetShowAds":"60"})");
    Config remote(server.Url(), 0.5);
    ASSERT_EQ(remote.FetchAndActivate(), eng::FetchTaskStatus::Completed);
    server.silent = true;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(remote.FetchAndActivate(), eng::FetchTaskStatus::Faulted);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    eng::ConfigInfo info = remote.config->Info();
    EXPECT_EQ(info.lastFetchStatus, eng::LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, eng::FetchFailureReason::Error);
    EXPECT_EQ(remote.Value("TimeOffsetShowAds"), "60");
}

TEST(LocalRemoteConfigTest, AThrottledFetchSaysUntilWhenAndChangesNothing) {
    LocalHttpServer server;
    server.Answer(429, "", "Retry-After: 300\r\n");
    Config remote(server.Url());
    auto before = std::chrono::system_clock::now();
    EXPECT_EQ(remote.FetchAndActivate(), eng::FetchTaskStatus::Faulted);
    eng::ConfigInfo info = remote.config->Info();
    EXPECT_EQ(info.lastFetchStatus, eng::LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, eng::FetchFailureReason::Throttled);
    double until = std::chrono::duration<double>(info.throttledEndTime - before).count();
    EXPECT_NEAR(until, 300.0, 5.0);
    EXPECT_EQ(remote.Value("TimeOffsetShowAds"), "(none)");
}

TEST(LocalRemoteConfigTest, AHugeOrEndlessRetryAfterEndsTheThrottleADayAwayAtMost) {
    LocalHttpServer server;
    for (const char* header : {"Retry-After: inf\r\n", "Retry-After: 1e308\r\n", "Retry-After: 86400\r\n"}) {
        SCOPED_TRACE(header);
        server.Answer(429, "", header);
        Config remote(server.Url());
        auto before = std::chrono::system_clock::now();
        EXPECT_EQ(remote.FetchAndActivate(), eng::FetchTaskStatus::Faulted);
        double until = std::chrono::duration<double>(remote.config->Info().throttledEndTime - before).count();
        EXPECT_NEAR(until, 86400.0, 5.0);
    }
}

TEST(LocalRemoteConfigTest, ServerErrorsAndBrokenAnswersFailTheFetch) {
    LocalHttpServer server;
    for (auto [status, body] : {std::pair{500, std::string("{}")}, std::pair{200, std::string("not json")},
                                std::pair{200, std::string("[1,2]")}, std::pair{404, std::string("{}")}}) {
        SCOPED_TRACE(std::to_string(status) + " " + body);
        server.Answer(status, body);
        Config remote(server.Url());
        EXPECT_EQ(remote.FetchAndActivate(), eng::FetchTaskStatus::Faulted);
        EXPECT_EQ(remote.config->Info().lastFetchFailureReason, eng::FetchFailureReason::Error);
    }
    Config missing("/nonexistent/remote.json");
    EXPECT_EQ(missing.FetchAndActivate(), eng::FetchTaskStatus::Faulted);
}

TEST(LocalRemoteConfigTest, ActivatedValuesAreKeptForTheNextLaunch) {
    LocalHttpServer server;
    server.Answer(200, R"({"TimeOffsetShowAds":"75"})");
    TempDir data;
    {
        Config remote(server.Url());
        ASSERT_EQ(remote.FetchAndActivate(), eng::FetchTaskStatus::Completed);
        std::string kept;
        ASSERT_TRUE(eng::ReadWholeFile(remote.data.File("remote_config.json"), kept));
        ASSERT_TRUE(eng::WriteFileAtomic(data.File("remote_config.json"), kept));
    }
    // The next launch is offline: it still reads what was activated.
    eng::ServiceDispatcher dispatcher;
    eng::LocalRemoteConfigSettings settings;
    settings.source = "/nonexistent/remote.json";
    settings.activatedPath = data.File("remote_config.json");
    eng::LocalRemoteConfig offline(dispatcher, settings);
    EXPECT_EQ(offline.GetValue("TimeOffsetShowAds").value_or(""), "75");
}

TEST(LocalRemoteConfigTest, TextsThatAreNotAConfigurationAreRefused) {
    std::string error;
    for (const char* text : {"", "null", "42", "\"x\"", "[]", "{\"a\":", "{\"entries\":"}) {
        EXPECT_FALSE(eng::LocalRemoteConfig::ParseValues(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
    auto values = eng::LocalRemoteConfig::ParseValues(R"({"a":null,"b":{"c":1},"d":-2.5e3})", error);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->count("a"), 0u);
    EXPECT_EQ(values->at("b"), R"({"c":1})");
    EXPECT_EQ(values->at("d"), "-2500.0");
}

}  // namespace
