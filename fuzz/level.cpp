// One level file: any text is read or refused with a reason naming the file.
#include "fuzz/FuzzLog.h"
#include "game/levels/LevelSceneReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    // A level must be named after its file: name the file after the level, as the catalogue does,
    // so mutations get past the name check to the rest of the file.
    std::string source = "levels/level.json";
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("name") && doc["name"].is_string())
        source = "levels/" + doc["name"].get<std::string>() + ".json";
    std::string error;
    std::optional<LevelScene> level = LevelSceneReader::Parse(text, source, error);
    if (!level && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
