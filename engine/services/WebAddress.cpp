#include "engine/services/WebAddress.h"

#include <cctype>

namespace eng {

namespace {

// Length of the scheme and "://" when it is http or https, else 0.
size_t WebPrefix(const std::string& address) {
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

bool WebAddress::HasWebScheme(const std::string& address) { return WebPrefix(address) != 0; }

bool WebAddress::IsWeb(const std::string& address) { return Problem(address).empty(); }

std::string WebAddress::Problem(const std::string& address) {
    size_t prefix = WebPrefix(address);
    if (prefix == 0) return "not an http or https address";
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "a space or control character in the address";
    // The authority runs to the path, query or fragment; the host is what is left of it without the
    // user part and the port.
    std::string authority = address.substr(prefix, address.find_first_of("/?#", prefix) - prefix);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host = authority;
    std::string port;
    // Brackets hold an IPv6 address, whose own colons must not start the port: "[::1]:8080" splits
    // into "[::1]" and ":8080".
    if (!host.empty() && host[0] == '[') {
        size_t close = host.find(']');
        if (close == std::string::npos) return "an unclosed [ in the host";
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && port[0] != ':') return "text after the host's ]";
    } else if (size_t colon = host.find(':'); colon != std::string::npos) {
        port = host.substr(colon);
        host.erase(colon);
    }
    if (host.empty() || host == "[]") return "no host in the address";
    // The port still has its colon here, so "host:" is told apart from "host" and refused for
    // having no digits. The length and digit tests run before stoi, which would throw on "abc" or
    // on a number too large for int.
    if (!port.empty()) {
        port.erase(0, 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(port) > 65535)
            return "the port is not a number from 0 to 65535";
    }
    return "";
}

std::string WebAddress::ForLog(const std::string& address) {
    size_t prefix = WebPrefix(address);
    if (prefix == 0) {
        // A file name: shown as it is, but never a query-like tail.
        size_t cut = address.find_first_of("?#");
        return cut == std::string::npos ? address : address.substr(0, cut) + "?...";
    }
    std::string rest = address.substr(prefix);
    // Cut before the search for a slash, so that one inside a query, as in "host?x=/a", is not
    // taken for the path.
    size_t end = rest.find_first_of("?#");
    bool cut = end != std::string::npos;
    std::string authorityAndPath = cut ? rest.substr(0, end) : rest;
    size_t slash = authorityAndPath.find('/');
    std::string authority = authorityAndPath.substr(0, slash);
    std::string path = slash == std::string::npos ? "" : authorityAndPath.substr(slash);
    if (size_t at = authority.rfind('@'); at != std::string::npos)
        authority = "***@" + authority.substr(at + 1);
    return address.substr(0, prefix) + authority + path + (cut ? "?..." : "");
}

}  // namespace eng
