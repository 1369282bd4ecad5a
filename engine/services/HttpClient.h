#pragma once
// Plain HTTP(S) GET requests through libcurl, blocking: run them on a worker thread. Only http and
// https addresses are fetched; redirects are followed only to http and https.
#include <atomic>
#include <cstddef>
#include <string>

namespace eng {

struct HttpResponse {
    bool ok = false;  // a response arrived (any status)
    long status = 0;  // the HTTP status, 0 without a response
    std::string body;
    std::string error;       // why there was no response (timeout, refused, ...)
    double retryAfter = -1;  // the Retry-After header in seconds, < 0 when absent
    bool timedOut = false;
};

class HttpClient {
public:
    // Waits at most `timeoutSeconds` in all; a set `cancel` flag ends the request within a tenth
    // of a second. An answer longer than `maxBytes` (ReadLimits) is refused, unread past the limit.
    static HttpResponse Get(const std::string& address, double timeoutSeconds, const std::atomic<bool>* cancel,
                            size_t maxBytes);
    // The longest a Retry-After is taken at: a day.
    static constexpr double kMaxRetryAfter = 24 * 3600.0;
};

}  // namespace eng
