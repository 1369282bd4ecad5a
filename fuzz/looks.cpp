// The looks of the levels (skies and palettes): any text is read or refused with a reason naming
// the file, and a sky that is read has its fog ending after it starts.
#include "fuzz/FuzzLog.h"
#include "game/levels/LevelLooks.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<LevelLooks> looks = LevelLooks::Parse(text, "levels/looks.json", error);
    if (!looks && error.empty()) __builtin_trap();  // a refusal always says why
    if (looks)
        for (const auto& [name, sky] : looks->skies)
            if (!(sky->fogEnd > sky->fogStart) || !(sky->lightDirection.y < 0.0f)) __builtin_trap();
    return 0;
}
