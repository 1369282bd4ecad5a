// The save file: any text either loads or is refused with a reason, and whatever loads is written
// back in a form that reads back to the very same text.
#include "fuzz/FuzzLog.h"
#include "game/progression/SaveData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    SaveData record;
    std::string error;
    if (!record.LoadFromJson(text, &error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    std::string written = record.ToJson();
    SaveData reread;
    std::string rereadError;
    if (!reread.LoadFromJson(written, &rereadError)) __builtin_trap();
    if (reread.ToJson() != written) __builtin_trap();
    return 0;
}
