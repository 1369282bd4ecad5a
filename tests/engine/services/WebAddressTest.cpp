// Only http and https addresses leave the game, and none is logged with its secrets.
#include "engine/services/WebAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsWithAHostAreWebAddresses) {
    struct Case {
        const char* address;
        const char* problem;  // empty: a web address
    };
    const Case cases[] = {
        {"http://example.com", ""},
        {"https://example.com/a?b=c", ""},
        {"HTTPS://Example.com:8443/x", ""},
        {"HtTp://127.0.0.1:8812/c.json", ""},
        {"http://user:pw@example.com/", ""},
        {"http://[::1]:8080/x", ""},
        {"", "not an http or https address"},
        {"example.com", "not an http or https address"},
        {"market://details?id=x", "not an http or https address"},
        {"file:///etc/passwd", "not an http or https address"},
        {"javascript:alert(1)", "not an http or https address"},
        {"ftp://example.com", "not an http or https address"},
        {"httpx://example.com", "not an http or https address"},
        {"-xterm", "not an http or https address"},
        {"https://", "no host in the address"},
        {"http:///etc/passwd", "no host in the address"},
        {"http://?q", "no host in the address"},
        {"http://user@/x", "no host in the address"},
        {"http://:80/x", "no host in the address"},
        {"http://[]:80/x", "no host in the address"},
        {"http:// evil", "a space or control character in the address"},
        {"https:// example.com", "a space or control character in the address"},
        {"https://exa\nmple.com", "a space or control character in the address"},
        {"https://example.com/\x7f", "a space or control character in the address"},
        {"http://example.com:http/", "the port is not a number from 0 to 65535"},
        {"http://example.com:99999/", "the port is not a number from 0 to 65535"},
        {"http://[::1/x", "an unclosed [ in the host"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::WebAddress::Problem(c.address), c.problem) << c.address;
        EXPECT_EQ(eng::WebAddress::IsWeb(c.address), *c.problem == 0) << c.address;
    }
}

TEST(WebAddressTest, LogsShowNoPasswordsQueriesOrFragments) {
    EXPECT_EQ(eng::WebAddress::ForLog("https://user:secret@cdn.example.com/config.json?key=abc#x"),
              "https://***@cdn.example.com/config.json?...");
    EXPECT_EQ(eng::WebAddress::ForLog("http://127.0.0.1:8080/c.json"), "http://127.0.0.1:8080/c.json");
    EXPECT_EQ(eng::WebAddress::ForLog("/tmp/config.json"), "/tmp/config.json");
}

}  // namespace
