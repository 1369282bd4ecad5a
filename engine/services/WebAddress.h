#pragma once
// Which addresses the game hands to the network or to the platform's handler: http and https only.
#include <string>

namespace eng {

class WebAddress {
public:
    // "http://..." or "https://..." (scheme in any case) with a host after it, and no spaces or
    // control characters anywhere. The one check of the flags, the downloads and the links opened.
    static bool IsWeb(const std::string& address);
    // Why IsWeb refuses the address, or empty when it doesn't.
    static std::string Problem(const std::string& address);
    // Starts with http:// or https:// in any case, whatever follows.
    static bool HasWebScheme(const std::string& address);
    // The address as it may appear in a log: no user or password, no query, no fragment.
    static std::string ForLog(const std::string& address);
};

}  // namespace eng
