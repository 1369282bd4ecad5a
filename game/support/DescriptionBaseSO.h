#pragma once
// A data asset with a note for authors; base of the scene descriptors.
#include "game/support/SerializableDataAsset.h"

#include <string>

class DescriptionBaseSO : public SerializableDataAsset {
public:
    std::string description;
};
