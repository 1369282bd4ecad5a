#pragma once
// A model's renderer set for each skin.
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"
#include "game/progression/SerializedDictionary.h"
#include "game/progression/SkinRenderer.h"

class PlayerSkinDictionary : public SerializedDictionary<TypeSkin, eng::Ref<SkinRenderer>> {};
