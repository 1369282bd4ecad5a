#pragma once
// The authored map from a sound kind to the cue that plays it.
#include "game/flow/GameTypes.h"
#include "game/progression/SerializedDictionary.h"

class AudioCueSO;

class SoundDataDictionary : public SerializedDictionary<TypeSound, AudioCueSO*> {};
