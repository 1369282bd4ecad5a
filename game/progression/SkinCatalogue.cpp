/*
 * Turns catalogue JSON into a vector of SkinInfo, or into one error message and no result. Load
 * reads the file and hands its text to Parse, which checks the outer shape and the entry count and
 * then runs ReadEntry once per index. Checking stops at the first problem, and the message is
 * built on the way out: ReadEntry names the entry and the field, Parse puts the source in front.
 */
#include "game/progression/SkinCatalogue.h"

#include "engine/core/FileUtil.h"
#include "engine/core/JsonNumbers.h"

#include <iterator>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Order matters: ReadEntry writes the value of name i through pointer i of its own array, so a
// field added here needs its pointer at the same place there.
const char* const kBoolFields[] = {"IsDefault", "IsUnlockByGold", "IsUnlockBySpin", "IsUnlockByAds",
                                   "IsDailyReward"};
const char* const kIntFields[] = {"GoldUnlock", "AdsUnlock", "SkinGroup"};

// The match is exact, case included, so "icon" counts as unknown.
bool IsKnownField(const std::string& key) {
    if (key == "Name" || key == "Icon") return true;
    for (const char* field : kBoolFields)
        if (key == field) return true;
    for (const char* field : kIntFields)
        if (key == field) return true;
    return false;
}

// Reads entry `index`; on failure `error` holds the reason without the file name.
bool ReadEntry(const json& entry, int index, SkinInfo& info, std::string& error) {
    std::string label = "entry " + std::to_string(index);
    std::string expected = ToString(static_cast<TypeSkin>(index));
    if (!entry.is_object()) {
        error = label + ": must be an object";
        return false;
    }
    auto name = entry.find("Name");
    if (name == entry.end() || !name->is_string()) {
        error = label + " (" + expected + "): \"Name\" must be a skin name";
        return false;
    }
    info.Name = name->get<std::string>();
    // From here on messages carry the name found in the file as well as the index.
    label += " (" + info.Name + ")";
    std::optional<TypeSkin> skin = EnumFromName<TypeSkin>(info.Name);
    if (!skin) {
        error = label + ": \"Name\" is not a known skin";
        return false;
    }
    // The catalogue is looked up by skin value, so position and name must agree. A skin of value 4
    // placed in entry 2 is refused here.
    if (static_cast<int>(*skin) != index) {
        error = label + ": is skin " + std::to_string(static_cast<int>(*skin)) + "; entry " +
                std::to_string(index) + " must describe " + expected;
        return false;
    }
    info.TypeSkin = *skin;

    // Runs before the remaining fields are read, so a misspelled one is reported as it was written
    // and not as a missing one.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (!IsKnownField(it.key())) {
            error = label + ": unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    auto icon = entry.find("Icon");
    if (icon == entry.end() || !icon->is_string() || icon->get<std::string>().empty()) {
        error = label + ": \"Icon\" must be a non-empty string";
        return false;
    }
    info.Icon = icon->get<std::string>();

    bool* flags[] = {&info.IsDefault, &info.IsUnlockByGold, &info.IsUnlockBySpin, &info.IsUnlockByAds,
                     &info.IsDailyReward};
    for (size_t i = 0; i < std::size(kBoolFields); ++i) {
        auto it = entry.find(kBoolFields[i]);
        if (it == entry.end() || !it->is_boolean()) {
            error = label + ": \"" + kBoolFields[i] + "\" must be true or false";
            return false;
        }
        *flags[i] = it->get<bool>();
    }
    int* numbers[] = {&info.GoldUnlock, &info.AdsUnlock, &info.SkinGroup};
    for (size_t i = 0; i < std::size(kIntFields); ++i) {
        auto it = entry.find(kIntFields[i]);
        // get<int64_t> throws for a value that is not a number, and the try block in Parse does
        // not cover this call, so the type test has to come first. Zero is accepted.
        if (it == entry.end() || !json_numbers::FitsInt32(*it) || it->get<int64_t>() < 0) {
            error = label + ": \"" + kIntFields[i] + "\" must be a non-negative integer";
            return false;
        }
        *numbers[i] = it->get<int>();
    }
    // With 0 the shop card would read "0/0" and still ask for one advertisement, because it counts
    // the view before comparing.
    if (info.IsUnlockByAds && info.AdsUnlock < 1) {
        error = label + ": \"AdsUnlock\" must be at least 1 when \"IsUnlockByAds\" is true";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<SkinInfo>> SkinCatalogue::Load(const std::string& path, std::string& error) {
    std::string text, readError;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &readError)) {
        error = path + ": " + readError;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<std::vector<SkinInfo>> SkinCatalogue::Parse(const std::string& text, const std::string& source,
                                                          std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Not only syntax: a number too big for a double is an out-of-range error.
        error = source + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    auto skins = doc.is_object() ? doc.find("skins") : doc.end();
    // For a root that is not an object the first test already decides, so the iterator is not
    // dereferenced.
    if (!doc.is_object() || skins == doc.end() || !skins->is_array()) {
        error = source + ": expected an object with a \"skins\" array";
        return std::nullopt;
    }
    // Keeps the indexing below in range. Together with the position check in ReadEntry it also
    // means that no skin is missing or listed twice.
    if (skins->size() != static_cast<size_t>(kSkinCount)) {
        error = source + ": " + std::to_string(skins->size()) +
                " entries; the catalogue needs one per skin (" + std::to_string(kSkinCount) + ")";
        return std::nullopt;
    }
    std::vector<SkinInfo> infos(kSkinCount);
    bool anyDefault = false;
    for (int i = 0; i < kSkinCount; ++i) {
        std::string reason;
        if (!ReadEntry((*skins)[i], i, infos[i], reason)) {
            error = source + ": " + reason;
            return std::nullopt;
        }
        anyDefault = anyDefault || infos[i].IsDefault;
    }
    // Several default skins are accepted; only a catalogue with none is refused.
    if (!anyDefault) {
        error = source + ": no entry has \"IsDefault\" true; one skin must be owned from the start";
        return std::nullopt;
    }
    return infos;
}
