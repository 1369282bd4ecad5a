// The game's tuning tables (the coins per bone): any text is read or refused with a reason.
#include "fuzz/FuzzLog.h"
#include "game/player/GameConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto money = GameConfig::ParseMoneyTable(text, "game_config.json", error);
    if (!money && error.empty()) __builtin_trap();  // a refusal always says why
    if (money && money->Count() != static_cast<size_t>(kBoneCount)) __builtin_trap();  // every bone, once
    return 0;
}
