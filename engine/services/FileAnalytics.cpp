/*
 * Turns each analytics event into one JSON record and appends it to a file; the dependency check
 * goes through the dispatcher and asks that same file whether it can be written.
 */
#include "engine/services/FileAnalytics.h"

#include "engine/services/ServiceDispatcher.h"

namespace eng {

namespace {
constexpr double kCheckSeconds = 0.05;
}

FileAnalytics::FileAnalytics(ServiceDispatcher& dispatcher, const std::string& path)
    : _dispatcher(dispatcher), _file(path) {}

nlohmann::ordered_json FileAnalytics::Record(const std::string& name,
                                             const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json record;
    record["name"] = name;
    // Starting from object() makes an event without parameters write {} where a default value
    // would write null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // visit stores whichever type the variant holds, so numbers stay JSON numbers; a repeated
    // parameter name keeps its last value.
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    record["parameters"] = values;
    record["time"] = JsonLinesFile::TimeStamp();
    return record;
}

void FileAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    _dispatcher.RunAsync(
        [this, onDone = std::move(onDone)] {
            DependencyStatus status =
                _file.Writable() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
            if (onDone) onDone(status);
        },
        nullptr, kCheckSeconds);
}

void FileAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    _file.Append(Record(name, parameters));
}

}  // namespace eng
