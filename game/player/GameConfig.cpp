/*
 * Turns JSON text into a complete table of coins per bone and answers lookups in the table the
 * config holds. Loading reads the file whole and passes its text to the parser, which returns
 * either a table covering each bone or nothing, with the reason in `error`. Neither step writes to
 * the config object, so a failed load leaves its table as it was.
 */
#include "game/player/GameConfig.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"

#include <nlohmann/json.hpp>

int32_t GameConfig::GetMoneyByBone(TypeBone typeBone) const {
    if (const int32_t* coins = _typeBoneIntDictionary.Find(typeBone)) return *coins;
    eng::Logger::Error("GameConfig: no coins authored for bone " + ToString(typeBone));
    return 0;
}

std::optional<TypeBoneIntDict> GameConfig::LoadMoneyTable(const std::string& path, std::string& error) {
    std::string text, why;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &why)) {
        error = path + ": " + why;
        return std::nullopt;
    }
    return ParseMoneyTable(text, path, error);
}

std::optional<TypeBoneIntDict> GameConfig::ParseMoneyTable(const std::string& text, const std::string& source,
                                                           std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = source + ": not a JSON object";
        return std::nullopt;
    }
    auto table = doc.find("moneyByBone");
    if (table == doc.end() || !table->is_object()) {
        error = source + ": \"moneyByBone\" must be an object of bone names to coins";
        return std::nullopt;
    }
    TypeBoneIntDict money;
    for (auto it = table->begin(); it != table->end(); ++it) {
        std::optional<TypeBone> bone = EnumFromName<TypeBone>(it.key());
        if (!bone) {
            error = source + ": moneyByBone." + it.key() + ": not a bone name";
            return std::nullopt;
        }
        // The type is tested first, because get would throw on a string; 25.0 is refused too,
        // being a float. The upper bound keeps the cast to int32_t lossless.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > INT32_MAX) {
            error = source + ": moneyByBone." + it.key() + ": must be a non-negative whole number";
            return std::nullopt;
        }
        money.Set(*bone, static_cast<int32_t>(it->get<int64_t>()));
    }
    // Relies on the TypeBone values running from 0 to kBoneCount - 1 without gaps.
    for (int i = 0; i < kBoneCount; ++i) {
        TypeBone bone = static_cast<TypeBone>(i);
        if (!money.ContainsKey(bone)) {
            error = source + ": moneyByBone." + ToString(bone) + ": missing";
            return std::nullopt;
        }
    }
    return money;
}
