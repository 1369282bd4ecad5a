#pragma once
// Owns the data assets of a run, findable by type and name.
#include "engine/core/DataAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AssetRegistry {
public:
    template <class T, class... Args> T* Create(const std::string& name, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(name);
        T* raw = asset.get();
        _assets.push_back(std::move(asset));
        return raw;
    }

    template <class T> T* Find(const std::string& name) const {
        for (const auto& asset : _assets)
            if (asset->Name() == name)
                if (T* t = dynamic_cast<T*>(asset.get())) return t;
        return nullptr;
    }

    // The named asset, created on first request: scenes built at different times share it.
    template <class T> T* GetOrCreate(const std::string& name) {
        if (T* found = Find<T>(name)) return found;
        return Create<T>(name);
    }

    size_t Count() const { return _assets.size(); }

private:
    std::vector<std::unique_ptr<DataAsset>> _assets;
};

}  // namespace eng
