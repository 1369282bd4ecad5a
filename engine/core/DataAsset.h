#pragma once
// Base of authored settings objects shared by reference (channels, catalogues, configurations).
// Assets live in the runtime's AssetRegistry for the whole run.
#include "engine/core/TypeName.h"

#include <string>

namespace eng {

class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    virtual std::string TypeName() const { return ShortTypeName(typeid(*this)); }

private:
    std::string _name;
};

}  // namespace eng
