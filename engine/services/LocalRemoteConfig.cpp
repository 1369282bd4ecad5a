/*
 * Keeps two sets of values: the fetched ones, which wait, and the active ones, which GetValue
 * reads. FetchAsync runs Fetch on a worker and stores its result as waiting; ActivateAsync makes
 * it active and saves it to the file that the constructor loads at the next start. A new value is
 * therefore seen only after both a fetch and an activation. _mutex guards both sets and the fetch
 * info, while the download and the file write happen outside it.
 */
#include "engine/services/LocalRemoteConfig.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ServiceDispatcher.h"
#include "engine/services/WebAddress.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
constexpr size_t kMaxKeys = 1000;
constexpr size_t kMaxValueLength = 64 * 1024;
}  // namespace

// Any failure refuses the whole set, so a caller never gets half a configuration. Null values are
// the exception: they are skipped as if absent.
std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ParseValues(const std::string& text,
                                                                        std::string& error) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // {"entries":{"a":1}} gives the same as {"a":1}; an "entries" that is no object is an ordinary
    // key. The assignment takes its argument by value, so the child is copied before its parent is
    // replaced.
    if (auto entries = json.find("entries"); entries != json.end() && entries->is_object()) json = *entries;
    Values values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Tested before the insert: a set of 1000 keys passes, and one more refuses it.
        if (values.size() >= kMaxKeys) {
            error = "more than " + std::to_string(kMaxKeys) + " keys";
            return std::nullopt;
        }
        const nlohmann::json& value = it.value();
        if (value.is_null()) continue;
        // Strings are kept without quotes, everything else as its JSON text: true becomes "true"
        // and [1,2] becomes "[1,2]".
        std::string textValue = value.is_string() ? value.get<std::string>() : value.dump();
        if (textValue.size() > kMaxValueLength) {
            error = "the value of " + it.key() + " is too long";
            return std::nullopt;
        }
        values[it.key()] = std::move(textValue);
    }
    return values;
}

LocalRemoteConfig::LocalRemoteConfig(ServiceDispatcher& dispatcher, LocalRemoteConfigSettings settings)
    : _dispatcher(dispatcher), _settings(std::move(settings)) {
    std::string text, error;
    const std::string& kept = _settings.activatedPath;
    std::error_code ec;
    if (kept.empty() || !std::filesystem::exists(std::filesystem::symlink_status(kept, ec))) return;
    if (ReadWholeFile(kept, text, ReadLimits::kRemoteConfig, &error)) {
        if (std::optional<Values> values = ParseValues(text, error)) {
            _active = std::move(*values);
            return;
        }
    }
    // Reached when the file cannot be read and also when ParseValues refuses its text; the active
    // set stays empty in both cases.
    std::string aside = SetAside(kept);
    Logger::Warning("The kept remote configuration is unreadable (" + error + "); " +
                    (aside.empty() ? "" : "kept as " + aside + ", and ") + "ignored");
}

// Runs on a worker without the lock. It reads the settings and the stop flag and returns
// everything by value, leaving the shared state to the callback in FetchAsync.
LocalRemoteConfig::Result LocalRemoteConfig::Fetch() const {
    Result result;
    std::string text;
    const std::string& source = _settings.source;
    if (source.empty()) {
        result.error = "no configuration source";
        return result;
    }
    if (WebAddress::IsWeb(source)) {
        HttpResponse response = HttpClient::Get(source, _settings.timeoutSeconds, &_dispatcher.StopFlag(),
                                                ReadLimits::kRemoteConfig);
        if (!response.ok) {
            result.error = response.error;
            return result;
        }
        // Kept apart from other statuses so that FetchAsync can work out when the throttling ends.
        // Without the header, retryAfter stays negative.
        if (response.status == 429) {
            result.throttled = true;
            result.retryAfter = response.retryAfter;
            result.error = "throttled";
            return result;
        }
        if (response.status != 200) {
            result.error = "HTTP status " + std::to_string(response.status);
            return result;
        }
        text = std::move(response.body);
    } else if (source.find("://") != std::string::npos) {
        result.error = WebAddress::Problem(source);
        return result;
    } else if (!ReadWholeFile(source, text, ReadLimits::kRemoteConfig, &result.error)) {
        return result;
    }
    std::string why;
    std::optional<Values> values = ParseValues(text, why);
    if (!values) {
        result.error = why;
        return result;
    }
    result.ok = true;
    result.values = std::move(*values);
    return result;
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds,
                                   std::function<void(FetchTaskStatus)> onDone) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        double now = _dispatcher.Now();
        // With an expiry of 3600 and a success at 100, a call at 3000 is answered without a
        // request and one at 3700 fetches again. An expiry of 0 forces a fetch, and a negative
        // _lastSuccess means there was no success yet.
        if (_lastSuccess >= 0 && cacheExpirationSeconds > 0 && now - _lastSuccess < cacheExpirationSeconds) {
            _info.lastFetchStatus = LastFetchStatus::Success;
            _dispatcher.Post([onDone = std::move(onDone)] {
                if (onDone) onDone(FetchTaskStatus::Completed);
            });
            return;
        }
        _info.lastFetchStatus = LastFetchStatus::Pending;
    }
    // The worker writes this without the lock and the callback reads it afterwards; sharing it
    // keeps it alive for both.
    auto result = std::make_shared<Result>();
    _dispatcher.RunAsync(
        [this, result] { *result = Fetch(); },
        [this, result, onDone = std::move(onDone)] {
            FetchTaskStatus task = FetchTaskStatus::Faulted;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (result->ok) {
                    // Replaces an earlier set that was never activated. A failed fetch leaves the
                    // waiting set and _lastSuccess as they were.
                    _fetched = result->values;
                    _hasFetched = true;
                    _lastSuccess = _dispatcher.Now();
                    _info.lastFetchStatus = LastFetchStatus::Success;
                    task = FetchTaskStatus::Completed;
                } else {
                    _info.lastFetchStatus = LastFetchStatus::Failure;
                    _info.lastFetchFailureReason =
                        result->throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
                    if (result->throttled) {
                        // A Retry-After of 120 waits 120 seconds, and 0 counts as given; an absent
                        // one (-1) falls back to the settings. NaN has to be replaced before the
                        // clamp, which would let it through.
                        double wait =
                            result->retryAfter >= 0 ? result->retryAfter : _settings.throttleSeconds;
                        // Whatever the server or the settings said, the end is a day away at most.
                        wait = std::clamp(std::isfinite(wait) ? wait : HttpClient::kMaxRetryAfter, 0.0,
                                          HttpClient::kMaxRetryAfter);
                        // Fractional seconds do not convert to the clock's whole ticks by
                        // themselves, hence the cast.
                        _info.throttledEndTime =
                            std::chrono::system_clock::now() +
                            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::duration<double>(wait));
                    }
                }
            }
            if (!result->ok)
                Logger::Warning("Remote configuration from " + WebAddress::ForLog(_settings.source) +
                                " not fetched: " + result->error);
            // The lock is released by now: a callback that calls GetValue or Info takes the same
            // mutex and would otherwise block forever.
            if (onDone) onDone(task);
        },
        _settings.answerSeconds);
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    _dispatcher.Post([this, onDone = std::move(onDone)] {
        bool changed = false;
        // A copy for the file, so that readers need not wait for the disk.
        Values kept;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Without a new fetch since the last activation nothing happens, and the caller gets
            // false.
            if (_hasFetched) {
                changed = _active != _fetched;
                _active = _fetched;
                _hasFetched = false;
                kept = _active;
            }
        }
        // An unchanged set is not written. A failed write is only logged: the values are active
        // for this run and the caller still gets true.
        if (changed && !_settings.activatedPath.empty()) {
            // Each value is a string here, so ParseValues reads the same set back, even with a key
            // named "entries".
            nlohmann::ordered_json json(kept);
            std::string why;
            if (!WriteFileAtomic(_settings.activatedPath, json.dump(), &why))
                Logger::Error("The activated remote configuration could not be kept: " + why);
        }
        if (onDone) onDone(changed);
    });
}

// Returns a copy, since an activation may replace the map once the lock is gone. An empty string
// is a value; only a missing key gives nullopt.
std::optional<std::string> LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _active.find(key);
    if (it == _active.end()) return std::nullopt;
    return it->second;
}

ConfigInfo LocalRemoteConfig::Info() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _info;
}

}  // namespace eng
