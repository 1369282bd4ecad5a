// Analytics events land in a file of the data folder, one whole JSON line each, from any thread.
#include "fixtures/TempDir.h"

#include "engine/core/FileUtil.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/ServiceDispatcher.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

// Parsing throws on a line that is cut short or mixed with another, which fails the calling test.
// The number of entries is therefore the number of whole events.
std::vector<nlohmann::json> Lines(const std::string& path) {
    std::string text;
    eng::ReadWholeFile(path, text);
    std::vector<nlohmann::json> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(FileAnalyticsTest, EachEventIsALineWithItsNameParametersAndTime) {
    TempDir data;
    eng::ServiceDispatcher dispatcher;
    eng::FileAnalytics analytics(dispatcher, data.File("analytics.jsonl"));
    analytics.LogEvent("game_play_level1");
    // The explicit std::string and int64_t settle the type of each value instead of leaving it to
    // conversion from a literal.
    analytics.LogEvent(
        "ad_impression",
        {{"ad_platform", std::string("HouseMediation")}, {"value", 0.0042}, {"count", int64_t{3}}});
    // Read while the logger is still alive and without pumping the dispatcher, so an event must be
    // in the file by the time LogEvent returns.
    std::vector<nlohmann::json> lines = Lines(data.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "game_play_level1");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["parameters"]["ad_platform"], "HouseMediation");
    EXPECT_DOUBLE_EQ(lines[1]["parameters"]["value"].get<double>(), 0.0042);
    EXPECT_EQ(lines[1]["parameters"]["count"], 3);
    std::string time = lines[1]["time"];
    EXPECT_EQ(time.size(), 24u) << time;  // 2024-05-01T12:30:05.120Z
    EXPECT_EQ(time.back(), 'Z');
}

TEST(FileAnalyticsTest, EventsFromManyThreadsAreAllWholeLines) {
    TempDir data;
    eng::ServiceDispatcher dispatcher;
    eng::FileAnalytics analytics(dispatcher, data.File("analytics.jsonl"));
    std::vector<std::thread> threads;
    // The loop variable is captured by value because it changes while the threads run. The joins
    // below come before the file is read.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&analytics, t] {
            for (int i = 0; i < 50; ++i)
                analytics.LogEvent("event_" + std::to_string(t), {{"i", int64_t{i}}});
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Lines(data.File("analytics.jsonl")).size(), 200u);
}

TEST(FileAnalyticsTest, TheDependencyCheckAnswersOnAWorkerAndSeesAnUnwritableFile) {
    TempDir data;
    // A folder cannot be opened for writing even by root, whom permission bits would not stop.
    ASSERT_EQ(::mkdir(data.File("analytics.jsonl").c_str(), 0755), 0) << "a folder in the file's place";
    for (const auto& [path, expected] :
         {std::pair{data.File("ok.jsonl"), eng::DependencyStatus::Available},
          std::pair{data.File("analytics.jsonl"), eng::DependencyStatus::UnavailablePermission}}) {
        eng::ServiceDispatcher dispatcher;
        dispatcher.SetDeterministic(true);
        eng::FileAnalytics analytics(dispatcher, path);
        std::optional<eng::DependencyStatus> status;
        std::thread::id thread;
        analytics.CheckAndFixDependenciesAsync([&](eng::DependencyStatus s) {
            status = s;
            thread = std::this_thread::get_id();
        });
        // The results are read right after this call, so it must not return before the callback
        // has run.
        dispatcher.Pump(1.0);
        // An empty status equals neither expected value, so this check also proves that the
        // callback ran. The thread check alone would not: a default thread id differs from the
        // current one too.
        EXPECT_EQ(status, expected);
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

}  // namespace
