#pragma once
// Coins (or any count) per bone, as an authored table.
#include "game/flow/GameTypes.h"
#include "game/progression/SerializedDictionary.h"

#include <cstdint>

class TypeBoneIntDict : public SerializedDictionary<TypeBone, int32_t> {};
