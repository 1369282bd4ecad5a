// The HTTP client against a server of our own on 127.0.0.1: answers, statuses, a server that never
// answers, and addresses it refuses to fetch.
#include "fixtures/LocalHttpServer.h"

#include "engine/core/ReadLimits.h"
#include "engine/services/HttpClient.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

namespace {

constexpr size_t kLimit = eng::ReadLimits::kRemoteConfig;

TEST(HttpClientTest, AnAnswerComesWithItsStatusBodyAndRetryAfter) {
    LocalHttpServer server;
    server.Answer(200, R"({"TimeOffsetShowAds":"60"})");
    eng::HttpResponse ok = eng::HttpClient::Get(server.Url(), 5.0, nullptr, kLimit);
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"TimeOffsetShowAds":"60"})");
    EXPECT_LT(ok.retryAfter, 0);

    server.Answer(429, "slow down", "Retry-After: 120\r\n");
    eng::HttpResponse throttled = eng::HttpClient::Get(server.Url(), 5.0, nullptr, kLimit);
    ASSERT_TRUE(throttled.ok);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_DOUBLE_EQ(throttled.retryAfter, 120.0);
    EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/config.json", "/config.json"}));
}

TEST(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    LocalHttpServer server;
    server.silent = true;
    auto start = std::chrono::steady_clock::now();
    eng::HttpResponse response = eng::HttpClient::Get(server.Url(), 0.5, nullptr, kLimit);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.timedOut) << response.error;
    EXPECT_LT(waited, 5.0);
}

TEST(HttpClientTest, AStopRequestEndsAWaitOnASilentServerAtOnce) {
    LocalHttpServer server;
    server.silent = true;
    std::atomic<bool> stop{false};
    auto start = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    eng::HttpResponse response = eng::HttpClient::Get(server.Url(), 30.0, &stop, kLimit);
    stopper.join();
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "canceled");
    EXPECT_LT(waited, 1.0);
}

TEST(HttpClientTest, AnAnswerPastTheLimitIsRefusedWhateverItsLengthSays) {
    LocalHttpServer server;
    server.Answer(200, std::string(2000, 'x'));
    eng::HttpResponse stated = eng::HttpClient::Get(server.Url(), 5.0, nullptr, 1000);
    EXPECT_FALSE(stated.ok);
    EXPECT_EQ(stated.error, "the answer is larger than the limit of 1000 bytes");
    EXPECT_TRUE(stated.body.empty());
    eng::HttpResponse fits = eng::HttpClient::Get(server.Url(), 5.0, nullptr, 2000);
    EXPECT_TRUE(fits.ok) << fits.error;
}

TEST(HttpClientTest, AHugeOrEndlessRetryAfterWaitsADayAtMost) {
    LocalHttpServer server;
    for (const char* header : {"Retry-After: inf\r\n", "Retry-After: 1e300\r\n", "Retry-After: 99999999999\r\n"}) {
        server.Answer(429, "slow down", header);
        eng::HttpResponse response = eng::HttpClient::Get(server.Url(), 5.0, nullptr, kLimit);
        ASSERT_TRUE(response.ok) << header;
        EXPECT_DOUBLE_EQ(response.retryAfter, eng::HttpClient::kMaxRetryAfter) << header;
    }
    server.Answer(429, "slow down", "Retry-After: nan\r\n");
    EXPECT_LT(eng::HttpClient::Get(server.Url(), 5.0, nullptr, kLimit).retryAfter, 0);
}

TEST(HttpClientTest, NothingButHttpAndHttpsIsFetched) {
    for (const char* address :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "/etc/passwd", "gopher://127.0.0.1"}) {
        eng::HttpResponse response = eng::HttpClient::Get(address, 1.0, nullptr, kLimit);
        EXPECT_FALSE(response.ok) << address;
        EXPECT_EQ(response.error, "not an http or https address");
    }
}

TEST(HttpClientTest, ANobodyListeningPortFailsWithAReason) {
    int port = 0;
    {
        LocalHttpServer server;  // a port that was free, and is free again
        port = std::stoi(server.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    eng::HttpResponse response = eng::HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/c", 2.0, nullptr, kLimit);
    EXPECT_FALSE(response.ok);
    EXPECT_FALSE(response.error.empty());
}

}  // namespace
