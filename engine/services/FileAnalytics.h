#pragma once
// The local analytics service: every event appended as a JSON line (name, parameters, time) to a
// file in the data folder. The dependency check finds the file writable, on a worker thread.
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesFile.h"

namespace eng {

class ServiceDispatcher;

class FileAnalytics : public Analytics {
public:
    FileAnalytics(ServiceDispatcher& dispatcher, const std::string& path);
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    const std::string& Path() const { return _file.Path(); }

    // {"name":..., "parameters":{...}, "time":...}
    static nlohmann::ordered_json Record(const std::string& name,
                                         const std::vector<AnalyticsParameter>& parameters);

private:
    ServiceDispatcher& _dispatcher;
    JsonLinesFile _file;
};

}  // namespace eng
