/*
 * Runs one blocking GET per call on a fresh pair of curl handles, both released before Get
 * returns. libcurl hands over the answer in pieces through two callbacks that share one Transfer
 * in Get's frame: OnBody gathers the body under the size limit and OnHeader looks for the one
 * header of interest. The loop in Get ends canceled, answered or failed, and only an answered
 * request keeps its body.
 */
#include "engine/services/HttpClient.h"

#include "engine/core/FileUtil.h"
#include "engine/services/WebAddress.h"

// A build without libcurl (the browser's) answers every request with a reason instead.
#if __has_include(<curl/curl.h>)

#include <cstdlib>
#include <curl/curl.h>
#include <mutex>

namespace eng {

namespace {

struct Transfer {
    HttpResponse* response;
    size_t maxBytes;
    // Set by OnBody so that Get can name the limit as the reason; curl itself reports just a write
    // error.
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // The body never grows past maxBytes, so this subtraction cannot wrap. With a limit of 1000
    // and 900 bytes held, a piece of 100 fits and one of 101 is refused; returning 0 makes curl
    // abort the transfer.
    if (bytes > transfer->maxBytes - transfer->response->body.size()) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->response->body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // curl's header data has no terminating zero, which strtod below needs, hence the copy.
    std::string line(data, size * count);
    const std::string name = "retry-after:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) {
            char* end = nullptr;
            // "Retry-After: 120" gives 120. The header's date form starts with no number, so `end`
            // stays at the start and retryAfter keeps its -1.
            double seconds = std::strtod(line.c_str() + name.size(), &end);
            // Written so that NaN fails it; "inf" and 1e300 wait a day.
            if (end != line.c_str() + name.size() && seconds >= 0)
                transfer->response->retryAfter = seconds < HttpClient::kMaxRetryAfter ? seconds : HttpClient::kMaxRetryAfter;
        }
    }
    return size * count;
}

// Requests may start on several worker threads at once; call_once makes the others wait until curl
// is set up.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& address, double timeoutSeconds, const std::atomic<bool>* cancel,
                             size_t maxBytes) {
    HttpResponse response;
    if (std::string problem = WebAddress::Problem(address); !problem.empty()) {
        response.error = problem;
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    // Null too when the easy handle failed, so one test covers both.
    CURLM* multi = curl ? curl_multi_init() : nullptr;
    if (!multi) {
        if (curl) curl_easy_cleanup(curl);
        response.error = "the HTTP client could not start";
        return response;
    }
    Transfer transfer{&response, maxBytes};
    // 2.5 becomes 2500 ms; zero or less means ten seconds, not curl's "no limit".
    long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 10000L;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which does not suit a program with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Bonefall/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // A stated length past the limit is refused before the body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    // The multi interface, polled in short steps: a stop request never waits on a silent server.
    curl_multi_add_handle(multi, curl);
    CURLcode code = CURLE_OK;
    bool canceled = false;
    for (int running = 1;;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // The transfer's own result comes only through the message queue. This test precedes the
        // cancel test, so a request that has just finished counts as answered.
        if (running == 0) {
            int left = 0;
            CURLMsg* message = curl_multi_info_read(multi, &left);
            code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
            break;
        }
        if (cancel && cancel->load()) {
            canceled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    // The easy handle has to leave the multi handle before either is cleaned up; its status can
    // still be read afterwards.
    curl_multi_remove_handle(multi, curl);
    if (canceled) {
        response.body.clear();
        response.error = "canceled";
    } else if (code == CURLE_OK) {
        // Any status counts: a 404 page gives ok with status 404, so callers must check both.
        response.ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.body.clear();
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            response.error = "the answer is larger than the limit of " + ByteSize(maxBytes);
        else
            response.error = curl_easy_strerror(code);
    }
    curl_multi_cleanup(multi);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace eng

#else

namespace eng {

HttpResponse HttpClient::Get(const std::string& address, double, const std::atomic<bool>*, size_t) {
    HttpResponse response;
    response.error = WebAddress::IsWeb(address) ? "this build has no HTTP client" : "not an http or https address";
    return response;
}

}  // namespace eng

#endif
