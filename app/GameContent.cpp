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
    auto spin = SpinTable::Load(ContentPaths::File(folder, "spin.json"), error);
    if (!spin) return false;
    out.spin = std::move(*spin);
    auto daily = DailyCalendar::Load(ContentPaths::File(folder, "daily.json"), error);
    if (!daily) return false;
    out.daily = std::move(*daily);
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
    return true;
}
