#pragma once
// A data asset with a stable identifier assigned when it is authored; the game only reads it.
#include "engine/core/DataAsset.h"

#include <string>

class SerializableDataAsset : public eng::DataAsset {
public:
    const std::string& Guid() const { return _guid; }
    // For the scene builders that author the asset.
    void SetGuid(std::string guid) { _guid = std::move(guid); }

private:
    std::string _guid;
};
