#pragma once
// The image of each bone, as an authored table.
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"
#include "game/progression/SerializedDictionary.h"

namespace eng {
class Image;
}

class TypeBoneImageDict : public SerializedDictionary<TypeBone, eng::Ref<eng::Image>> {};
