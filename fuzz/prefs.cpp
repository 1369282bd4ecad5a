// The preferences file: any text loads or is refused with a reason, and every key reads back without
// fault; whole numbers and strings read back as the file wrote them.
#include "engine/core/Prefs.h"
#include "fuzz/FuzzLog.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::PrefsStore store;
    std::string error;
    if (!store.LoadText(text, &error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) __builtin_trap();  // the store took text that is not an object
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        int whole = store.GetInt(key, 7);
        float number = store.GetFloat(key, 7.0f);
        std::string words = store.GetString(key, "seven");
        if (!std::isfinite(number)) __builtin_trap();
        if (value.is_string() && words != value.get<std::string>()) __builtin_trap();
        // The parser holds non-negative whole numbers as unsigned.
        bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : value.is_number_integer() &&
                              value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits && whole != value.get<int64_t>()) __builtin_trap();
    }
    return 0;
}
