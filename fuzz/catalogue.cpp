// The level catalogue: any text is read or refused with a reason naming the file.
#include "fuzz/FuzzLog.h"
#include "game/levels/LevelCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    // Level files exist for scenes named like the real ones, so both answers get tried.
    auto sceneExists = [](const std::string& scene) {
        return scene.rfind("level_", 0) == 0 || scene.rfind("bonus_", 0) == 0 ||
               scene.rfind("versus_", 0) == 0;
    };
    std::string error;
    std::optional<LevelCatalogue> catalogue =
        LevelCatalogue::Parse(text, "levels/catalogue.json", sceneExists, error);
    if (!catalogue && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
