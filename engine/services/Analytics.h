#pragma once
// The analytics service: named events with parameters and its predefined app-open event. Logging
// is safe from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string ToString(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

class Analytics {
public:
    static constexpr const char* kEventAppOpen = "app_open";

    virtual ~Analytics() = default;
    // Checks that the service can be used; `onDone` runs on a worker thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace eng
