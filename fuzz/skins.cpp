// The skin catalogue: any text is read or refused with a reason naming the file.
#include "fuzz/FuzzLog.h"
#include "game/progression/SkinCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto skins = SkinCatalogue::Parse(text, "skins.json", error);
    if (!skins && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
