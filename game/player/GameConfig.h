#pragma once
// The game's tuning tables; for now the coins a bone pays when it breaks.
#include "game/flow/Singleton.h"
#include "game/player/TypeBoneIntDict.h"

#include <optional>
#include <string>

class GameConfig : public Singleton<GameConfig> {
public:
    // Authored.
    TypeBoneIntDict _typeBoneIntDictionary;

    // Coins for one break of the bone; a bone missing from the table is an authoring error (logged, 0).
    int32_t GetMoneyByBone(TypeBone typeBone) const;

    // Reads content/game_config.json: {"moneyByBone": {"Skull": 25, ...}} with every bone, each a
    // non-negative whole number. Errors name the file and the field.
    static std::optional<TypeBoneIntDict> LoadMoneyTable(const std::string& path, std::string& error);
    static std::optional<TypeBoneIntDict> ParseMoneyTable(const std::string& text, const std::string& source,
                                                          std::string& error);
};
