#pragma once
// The remote-configuration service: fetch the values from the server, activate them, read them by
// key. Fetching and activating may be started from any thread; their completions run on the main
// thread. Values are read from the activated set.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace eng {

enum class FetchTaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    // Fetches unless a fetch younger than `cacheExpirationSeconds` succeeded (0: always ask).
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskStatus)> onDone) = 0;
    // Makes the last fetched values the active ones; `onDone(changed)` (may be empty).
    virtual void ActivateAsync(std::function<void(bool)> onDone) = 0;
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
    virtual ConfigInfo Info() const = 0;
};

}  // namespace eng
