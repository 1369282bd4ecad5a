/*
 * Runs one blocking GET per call and gathers its outcome in an HttpResponse. Get checks the
 * address, makes a curl handle and points three callbacks at a Transfer on its own stack: one
 * collects the body up to a size limit, one picks out the retry delay, one polls the cancel flag.
 * When the transfer ends, the curl code and the Transfer's flag decide between a status and an
 * error text.
 */
#include "engine/services/HttpClient.h"

#include "engine/services/WebAddress.h"

// A build without libcurl (the browser's) answers every request with a reason instead.
#if __has_include(<curl/curl.h>)

#include <cstdlib>
#include <curl/curl.h>
#include <mutex>

namespace eng {

namespace {

// Both pointers are borrowed from the running Get call, which outlives the transfer because
// curl_easy_perform blocks. `tooLarge` exists because curl reports a refused body only as a
// general write error.
struct Transfer {
    HttpResponse* response;
    const std::atomic<bool>* cancel;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Tested before appending, so the body can't grow past the limit: with 8,380,000 bytes held, a
    // chunk of 16,384 would make 8,396,384, above 8,388,608. Returning 0 for a non-empty chunk
    // makes curl abort.
    if (transfer->response->body.size() + bytes > HttpClient::kMaxBody) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->response->body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // Curl's header data has no terminating zero; the copy supplies the one strtod needs.
    std::string line(data, size * count);
    const std::string name = "retry-after:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) {
            char* end = nullptr;
            double seconds = std::strtod(line.c_str() + name.size(), &end);
            // "Retry-After: 120" gives 120. The header's date form starts with a weekday, so
            // strtod consumes nothing, `end` stays at the start and retryAfter is left as it was.
            if (end != line.c_str() + name.size() && seconds >= 0) transfer->response->retryAfter = seconds;
        }
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void GlobalInit() {
    // Requests may start on several worker threads at once; call_once lets one of them initialise
    // curl while the others wait.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& address, double timeoutSeconds,
                             const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (!WebAddress::IsWeb(address)) {
        response.error = "not an http or https address";
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    Transfer transfer{&response, cancel};
    // 2.5 seconds becomes 2500 ms; zero or a negative value falls back to 10 seconds.
    long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 10000L;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Bonefall/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Curl leaves progress reports off by default; without this line OnProgress would not run and
    // `cancel` would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // HTTP errors count as answers too: a 404 gives ok = true with status 404.
        response.ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        // Drops a partly received body, so a failed request doesn't hand over truncated data.
        response.body.clear();
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (transfer.tooLarge)
            response.error = "the answer is larger than " + std::to_string(kMaxBody) + " bytes";
        else if (code == CURLE_ABORTED_BY_CALLBACK)
            response.error = "canceled";
        else
            response.error = curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace eng

#else

namespace eng {

HttpResponse HttpClient::Get(const std::string& address, double, const std::atomic<bool>*) {
    HttpResponse response;
    response.error = WebAddress::IsWeb(address) ? "this build has no HTTP client" : "not an http or https address";
    return response;
}

}  // namespace eng

#endif
