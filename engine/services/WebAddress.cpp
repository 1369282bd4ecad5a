/*
 * Recognises web addresses by their prefix and trims addresses for logging. Both public functions
 * start from WebPrefix, whose result serves as the yes or no and as the offset where the host
 * begins.
 */
#include "engine/services/WebAddress.h"

#include <cctype>

namespace eng {

namespace {

// Length of the scheme and "://" when it is http or https, else 0.
size_t WebPrefix(const std::string& address) {
    // An address that ends early or differs gives 0, so a nonzero length means the whole prefix
    // matched.
    auto starts = [&](const char* prefix) {
        size_t i = 0;
        for (; prefix[i]; ++i)
            if (i >= address.size() ||
                std::tolower(static_cast<unsigned char>(address[i])) != static_cast<unsigned char>(prefix[i]))
                return size_t{0};
        return i;
    };
    if (size_t n = starts("https://")) return n;
    return starts("http://");
}

}  // namespace

bool WebAddress::IsWeb(const std::string& address) {
    size_t prefix = WebPrefix(address);
    // A bare prefix has nothing after it and is refused, which also keeps address[prefix] below in
    // range.
    if (prefix == 0 || prefix >= address.size()) return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    char first = address[prefix];
    return first != '/' && first != '?' && first != '#';
}

std::string WebAddress::ForLog(const std::string& address) {
    size_t prefix = WebPrefix(address);
    if (prefix == 0) {
        // A file name: shown as it is, but never a query-like tail.
        size_t cut = address.find_first_of("?#");
        return cut == std::string::npos ? address : address.substr(0, cut) + "?...";
    }
    std::string rest = address.substr(prefix);
    size_t end = rest.find_first_of("?#");
    bool cut = end != std::string::npos;
    std::string authorityAndPath = cut ? rest.substr(0, end) : rest;
    size_t slash = authorityAndPath.find('/');
    std::string authority = authorityAndPath.substr(0, slash);
    std::string path = slash == std::string::npos ? "" : authorityAndPath.substr(slash);
    // The last '@' ends the user part, so an extra '@' inside a password leaks nothing. After the
    // prefix, "u:p@host/a?k=1" becomes "***@host/a?...".
    if (size_t at = authority.rfind('@'); at != std::string::npos)
        authority = "***@" + authority.substr(at + 1);
    return address.substr(0, prefix) + authority + path + (cut ? "?..." : "");
}

}  // namespace eng
