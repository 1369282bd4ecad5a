// The HTTP client against a server of our own on 127.0.0.1: answers, statuses, a server that never
// answers, and addresses it refuses to fetch.
#include "fixtures/LocalHttpServer.h"

#include "engine/services/HttpClient.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

TEST(HttpClientTest, AnAnswerComesWithItsStatusBodyAndRetryAfter) {
    LocalHttpServer server;
    server.Answer(200, R"({"TimeOffsetShowAds":"60"})");
    eng::HttpResponse ok = eng::HttpClient::Get(server.Url(), 5.0);
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"TimeOffsetShowAds":"60"})");
    EXPECT_LT(ok.retryAfter, 0);

    server.Answer(429, "slow down", "Retry-After: 120\r\n");
    eng::HttpResponse throttled = eng::HttpClient::Get(server.Url(), 5.0);
    ASSERT_TRUE(throttled.ok);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_DOUBLE_EQ(throttled.retryAfter, 120.0);
    EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/config.json", "/config.json"}));
}

TEST(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    LocalHttpServer server;
    server.silent = true;
    auto start = std::chrono::steady_clock::now();
    eng::HttpResponse response = eng::HttpClient::Get(server.Url(), 0.5);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.timedOut) << response.error;
    EXPECT_LT(waited, 5.0);
}

TEST(HttpClientTest, NothingButHttpAndHttpsIsFetched) {
    for (const char* address :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "/etc/passwd", "gopher://127.0.0.1"}) {
        eng::HttpResponse response = eng::HttpClient::Get(address, 1.0);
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
    eng::HttpResponse response = eng::HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/c", 2.0);
    EXPECT_FALSE(response.ok);
    EXPECT_FALSE(response.error.empty());
}

}  // namespace
