#pragma once
// Plain HTTP(S) GET requests through libcurl, blocking: run them on a worker thread. Only http and
// https addresses are fetched; redirects are followed only to http and https.
#include <atomic>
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
    static constexpr size_t kMaxBody = 8 * 1024 * 1024;

    // Waits at most `timeoutSeconds` in all; a set `cancel` flag ends the request early.
    static HttpResponse Get(const std::string& address, double timeoutSeconds,
                            const std::atomic<bool>* cancel = nullptr);
};

}  // namespace eng
