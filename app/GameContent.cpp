/*
 * Reads the game's JSON files into one GameContent and refuses the whole set at the first file
 * that is missing, malformed or inconsistent with another. Load fills the struct step by step, and
 * the two cross-checks in the anonymous namespace run as soon as the tables they compare are in
 * place, so the order of the steps matters. Sounds are only deferred here: SynthesisJobs later
 * hands out the work of making them. A failure leaves its reason in `error`, with the path and
 * usually the entry.
 */
#include "app/GameContent.h"

#include "app/ContentPaths.h"
#include "app/GameSprites.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/FileUtil.h"
#include "engine/services/LocalRemoteConfig.h"
#include "game/player/GameConfig.h"
#include "game/progression/SkinCatalogue.h"

#include <algorithm>

namespace {

// Every character of every level is of a kind the NPC file defines.
bool CheckNpcKinds(const GameContent& content, const std::string& levelsFolder, std::string& error) {
    // A linear search per character is enough for lists this short. A level without characters
    // passes, and the first unknown kind ends the check, so `error` describes one entry such as
    // npcs[2].kind.
    for (const LevelScene& level : content.levels.levels)
        for (size_t i = 0; i < level.npcs.size(); ++i) {
            bool known = false;
            for (const auto& kind : content.npcKinds) known = known || kind->Name() == level.npcs[i].kind;
            if (known) continue;
            error = LevelCatalogue::LevelFile(levelsFolder, level.name) + ": npcs[" + std::to_string(i) +
                    "].kind: unknown NPC kind \"" + level.npcs[i].kind +
                    "\" (content/npcs.json has none of that name)";
            return false;
        }
    return true;
}

// Every reward icon the spin and the calendar name is a sprite the game paints: a skin's portrait
// or one of the UI's sprites. Another name would draw as a white square.
bool CheckRewardIcons(const GameContent& content, const std::string& folder, std::string& error) {
    // Painted names are tried first, then the portraits of the skins already loaded. An empty skin
    // list would make every portrait name unknown.
    auto known = [&](const std::string& name) {
        const std::vector<std::string>& names = GameSprites::Names();
        if (std::find(names.begin(), names.end(), name) != names.end()) return true;
        for (const SkinInfo& skin : content.skins)
            if (skin.Icon == name) return true;
        return false;
    };
    // Returns false so that a caller can report and leave in one return statement.
    auto refuse = [&](const std::string& file, const std::string& entry, const std::string& name) {
        error = ContentPaths::File(folder, file) + ": " + entry + ": no sprite named \"" + name +
                "\" (the game paints none of that name)";
        return false;
    };
    if (!known(content.spin.iconCoin)) return refuse("spin.json", "iconCoin", content.spin.iconCoin);
    for (size_t i = 0; i < content.spin.slots.size(); ++i)
        if (!known(content.spin.slots[i].icon))
            return refuse("spin.json", "slots[" + std::to_string(i) + "].icon", content.spin.slots[i].icon);
    for (size_t i = 0; i < content.daily.days.size(); ++i)
        if (!known(content.daily.days[i].icon))
            return refuse("daily.json", "days[" + std::to_string(i) + "].icon", content.daily.days[i].icon);
    return true;
}

}  // namespace

// Works on a copy of the clip table, so the ad's spot joins the jobs without becoming one of the
// game's own clips.
std::vector<std::function<void()>> GameContent::SynthesisJobs() const {
    SoundClips all = clips;
    all["audio_ad_spot"].push_back(audioAdSpot);
    return eng::SoundSynth::Prepare(all);
}

// On failure `out` keeps whatever was loaded before the bad file, so a caller must not use it
// after a false return.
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
    // Has to come after skins, spin and daily, since it compares all three.
    if (!CheckRewardIcons(out, folder, error)) return false;
    auto money = GameConfig::LoadMoneyTable(ContentPaths::File(folder, "game_config.json"), error);
    if (!money) return false;
    out.moneyByBone = std::move(*money);
    auto levels = LevelLibrary::Load(ContentPaths::File(folder, "levels"), error);
    if (!levels) return false;
    out.levels = std::move(*levels);
    auto npcKinds = NpcCatalogue::Load(ContentPaths::File(folder, "npcs.json"), error);
    if (!npcKinds) return false;
    out.npcKinds = std::move(*npcKinds);
    // Needs both the levels and the NPC kinds, which is why it waits until here.
    if (!CheckNpcKinds(out, ContentPaths::File(folder, "levels"), error)) return false;
    auto sounds = eng::SoundRecipes::Load(ContentPaths::File(folder, "sounds.json"), error);
    if (!sounds) return false;
    out.sounds = std::move(*sounds);
    out.clips = eng::SoundSynth::Deferred(out.sounds);
    // An empty name means that every sound the game asks for has a recipe.
    std::string missing = SoundAssets::MissingRecipe(out.clips);
    if (!missing.empty()) {
        error = ContentPaths::File(folder, "sounds.json") + ": sounds." + missing +
                ": missing (the game plays it)";
        return false;
    }
    auto services = ServiceSettings::Load(ContentPaths::File(folder, "services.json"), error);
    if (!services) return false;
    out.services = std::move(*services);
    out.remoteConfigDefaults = ContentPaths::File(folder, "remote_config.json");
    std::string defaults;
    // The file is read and parsed only to prove that it is usable: the values are dropped and just
    // the path is kept. The parse is skipped when the read fails, so `error` holds the reason of
    // the step that failed.
    if (!eng::ReadWholeFile(out.remoteConfigDefaults, defaults, eng::ReadLimits::kRemoteConfig, &error) ||
        !eng::LocalRemoteConfig::ParseValues(defaults, error)) {
        error = out.remoteConfigDefaults + ": " + error;
        return false;
    }
    auto spot = eng::SoundRecipes::Load(ContentPaths::File(folder, "audio_ads.json"), error);
    if (!spot) return false;
    auto spotClips = eng::SoundSynth::Deferred(*spot);
    auto it = spotClips.find("audio_ad_spot");
    // Both tests are needed before front() below: the name may be absent, or present with no clip.
    if (it == spotClips.end() || it->second.empty()) {
        error = ContentPaths::File(folder, "audio_ads.json") + ": needs a sound named audio_ad_spot";
        return false;
    }
    out.audioAdSpot = it->second.front();
    return true;
}
