// The lucky-spin wheel and the daily calendar: any text is read or refused with a reason, by both.
#include "fuzz/FuzzLog.h"
#include "game/progression/MetaTables.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto spin = SpinTable::Parse(text, "spin.json", error);
    if (!spin && error.empty()) __builtin_trap();  // a refusal always says why
    const int slots = spin ? static_cast<int>(spin->slots.size()) : SpinTable::kMinSlots;
    if (slots < SpinTable::kMinSlots || slots > SpinTable::kMaxSlots)
        __builtin_trap();
    error.clear();
    auto daily = DailyCalendar::Parse(text, "daily.json", error);
    if (!daily && error.empty()) __builtin_trap();
    if (daily && daily->days.empty()) __builtin_trap();
    return 0;
}
