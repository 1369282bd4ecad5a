// What comes from the remote-configuration server, the kept consent answer and the numbers read
// from remote values: any text is read or refused, and never crashes the reader.
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalRemoteConfig.h"
#include "fuzz/FuzzLog.h"
#include "game/services/AnalyticsManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto values = eng::LocalRemoteConfig::ParseValues(text, error);
    if (!values && error.empty()) __builtin_trap();
    if (values)
        for (const auto& [key, value] : *values) {
            if (auto number = AnalyticsManager::ParseFloat(value); number && !std::isfinite(*number))
                __builtin_trap();
            AnalyticsManager::ParseInteger(value);
        }
    if (auto number = AnalyticsManager::ParseFloat(text); number && !std::isfinite(*number)) __builtin_trap();
    AnalyticsManager::ParseInteger(text);
    int choice = eng::LocalConsent::ParseChoice(text);
    if (choice < -1 || choice > 1) __builtin_trap();
    return 0;
}
