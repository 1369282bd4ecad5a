// Only http and https addresses leave the game, and none is logged with its secrets.
#include "engine/services/WebAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsWithAHostAreWebAddresses) {
    for (const char* web : {"http://example.com", "https://example.com/a?b=c", "HTTPS://Example.com:8443/x"})
        EXPECT_TRUE(eng::WebAddress::IsWeb(web)) << web;
    for (const char* other : {"", "example.com", "market://details?id=x", "file:///etc/passwd",
                              "javascript:alert(1)", "https://", "http:///path", "https:// example.com",
                              "https://exa\nmple.com", "ftp://example.com", "httpx://example.com", "-xterm"})
        EXPECT_FALSE(eng::WebAddress::IsWeb(other)) << other;
}

TEST(WebAddressTest, LogsShowNoPasswordsQueriesOrFragments) {
    EXPECT_EQ(eng::WebAddress::ForLog("https://user:secret@cdn.example.com/config.json?key=abc#x"),
              "https://***@cdn.example.com/config.json?...");
    EXPECT_EQ(eng::WebAddress::ForLog("http://127.0.0.1:8080/c.json"), "http://127.0.0.1:8080/c.json");
    EXPECT_EQ(eng::WebAddress::ForLog("/tmp/config.json"), "/tmp/config.json");
}

}  // namespace
