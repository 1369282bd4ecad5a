#pragma once
// Which saved setting a settings toggle switches.
#include <cstdint>

enum class TypeToogle : int32_t { TooggleMusic = 0, ToogleSound = 1, ToogleHapic = 2 };
