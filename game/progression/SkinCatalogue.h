#pragma once
// Reads the skin catalogue from content (skins.json) and checks every entry, so a bad file is
// reported with its name, the entry and the field instead of surfacing as a wrong shop later.
//
// Format: {"skins": [ {"Name": "Man", "Icon": "...", "IsDefault": true, ...}, ... ]}, one entry per
// skin in skin-value order; every field of SkinInfo except TypeSkin, which the name gives.
#include "game/progression/SkinInfo.h"

#include <optional>
#include <string>
#include <vector>

class SkinCatalogue {
public:
    static std::optional<std::vector<SkinInfo>> Load(const std::string& path, std::string& error);
    // `source` names the text in error messages.
    static std::optional<std::vector<SkinInfo>> Parse(const std::string& text, const std::string& source,
                                                      std::string& error);
};
