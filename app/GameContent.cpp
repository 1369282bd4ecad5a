#include "app/GameContent.h"

#include "app/ContentPaths.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/FileUtil.h"
#include "engine/services/LocalRemoteConfig.h"
#include "game/player/GameConfig.h"
#include "game/progression/SkinCatalogue.h"

namespace {
// The whole file, or empty text when it can't be read (which then fails as "not a JSON object").
std::string ReadText(const std::string& path) {
    std::string text;
    eng::ReadWholeFile(path, text);
    return text;
}
}  // namespace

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
    auto services = ServiceSettings::Load(ContentPaths::File(folder, "services.json"), error);
    if (!services) return false;
    out.services = std::move(*services);
    out.remoteConfigDefaults = ContentPaths::File(folder, "remote_config.json");
    if (!eng::LocalRemoteConfig::ParseValues(ReadText(out.remoteConfigDefaults), error)) {
        error = out.remoteConfigDefaults + ": " + error;
        return false;
    }
    auto spot = eng::SoundRecipes::Load(ContentPaths::File(folder, "audio_ads.json"), error);
    if (!spot) return false;
    auto spotClips = eng::SoundSynth::Build(*spot);
    auto it = spotClips.find("audio_ad_spot");
    if (it == spotClips.end() || it->second.empty()) {
        error = ContentPaths::File(folder, "audio_ads.json") + ": needs a sound named audio_ad_spot";
        return false;
    }
    out.audioAdSpot = it->second.front();
    return true;
}
