#pragma once
// Which addresses the game hands to the network or to the platform's handler: http and https only.
#include <string>

namespace eng {

class WebAddress {
public:
    // "http://..." or "https://..." (scheme in any case) with a host after it.
    static bool IsWeb(const std::string& address);
    // The address as it may appear in a log: no user or password, no query, no fragment.
    static std::string ForLog(const std::string& address);
};

}  // namespace eng
