// The NPC kinds: any text is read or refused with a reason naming the file.
#include "fuzz/FuzzLog.h"
#include "game/npc/NpcCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto kinds = NpcCatalogue::Parse(text, "npcs.json", error);
    if (!kinds && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
