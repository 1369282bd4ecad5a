#include "app/GameContent.h"

#include "app/ContentPaths.h"
#include "engine/audio/SoundSynth.h"
#include "game/player/GameConfig.h"
#include "game/progression/SkinCatalogue.h"

bool GameContent::Load(const std::string& folder, GameContent& out, std::string& error) {
    out.folder = folder;
    auto skins = SkinCatalogue::Load(ContentPaths::File(folder, "skins.json"), error);
    if (!skins) return false;
    out.skins = std::move(*skins);
    auto money = GameConfig::LoadMoneyTable(ContentPaths::File(folder, "game_config.json"), error);
    if (!money) return false;
    out.moneyByBone = std::move(*money);
    auto levels = LevelLibrary::Load(ContentPaths::File(folder, "levels"), error);
    if (!levels) return false;
    out.levels = std::move(*levels);
    auto sounds = eng::SoundRecipes::Load(ContentPaths::File(folder, "sounds.json"), error);
    if (!sounds) return false;
    out.sounds = std::move(*sounds);
    out.clips = eng::SoundSynth::Build(out.sounds);
    std::string missing = SoundAssets::MissingRecipe(out.clips);
    if (!missing.empty()) {
        error = ContentPaths::File(folder, "sounds.json") + ": sounds." + missing +
                ": missing (the game plays it)";
        return false;
    }
    return true;
}
