#pragma once
// Base of the event channels that carry a note for authors.
#include "engine/core/DataAsset.h"

#include <string>

class EventChannelBaseSO : public eng::DataAsset {
public:
    std::string description;
};
