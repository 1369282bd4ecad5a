// The outside services' deployment settings (content/services.json): any text is read or refused
// with a reason, and what is read holds identifiers of the right shapes.
#include "fuzz/FuzzLog.h"
#include "game/services/ServiceSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto settings = ServiceSettings::Parse(text, "services.json", error);
    if (!settings && error.empty()) __builtin_trap();  // a refusal always says why
    if (settings && (settings->adInterUnitId.size() != 16 || settings->iconPlacementId.size() != 9 ||
                     settings->audioAppKey.size() != 36 ||
                     !(settings->failChance >= 0.0f && settings->failChance <= 1.0f)))
        __builtin_trap();
    return 0;
}
