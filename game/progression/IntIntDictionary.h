#pragma once
// The saved dictionary from int32 to int32 (skin value to watched-ad count).
#include "game/progression/SerializedDictionary.h"

#include <cstdint>

class IntIntDictionary : public SerializedDictionary<int32_t, int32_t> {};
