#pragma once
// The local remote-configuration service. The "server" is a JSON file or an http(s) address (the
// game's content holds the default one); a fetch reads it on a worker thread, through libcurl for
// an address. Activated values are kept in the data folder, so a later launch that cannot fetch
// still reads what the last good fetch brought. A fetch that fails, times out or is throttled
// (HTTP 429) keeps the activated values as they were.
#include "engine/services/RemoteConfig.h"

#include <map>
#include <mutex>
#include <string>

namespace eng {

class ServiceDispatcher;

struct LocalRemoteConfigSettings {
    std::string source;             // a file name or an http(s) address
    std::string activatedPath;      // where activated values are kept; empty: memory only
    double timeoutSeconds = 5.0;    // of one fetch, all included
    double answerSeconds = 0.25;    // the least time a fetch takes to answer
    double throttleSeconds = 60.0;  // when a 429 names no Retry-After
};

class LocalRemoteConfig : public RemoteConfig {
public:
    using Values = std::map<std::string, std::string>;

    LocalRemoteConfig(ServiceDispatcher& dispatcher, LocalRemoteConfigSettings settings);

    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskStatus)> onDone) override;
    void ActivateAsync(std::function<void(bool)> onDone) override;
    std::optional<std::string> GetValue(const std::string& key) const override;
    ConfigInfo Info() const override;

    // The values of a configuration text: a JSON object of keys (or one under "entries"), each
    // value read as text (numbers and booleans as JSON writes them). None, with `error`, otherwise.
    static std::optional<Values> ParseValues(const std::string& text, std::string& error);

private:
    struct Result {
        bool ok = false;
        bool throttled = false;
        double retryAfter = -1;
        Values values;
        std::string error;
    };
    Result Fetch() const;

    ServiceDispatcher& _dispatcher;
    LocalRemoteConfigSettings _settings;
    mutable std::mutex _mutex;
    Values _fetched;
    Values _active;
    bool _hasFetched = false;
    double _lastSuccess = -1.0;  // dispatcher time of the last good fetch
    ConfigInfo _info;
};

}  // namespace eng
