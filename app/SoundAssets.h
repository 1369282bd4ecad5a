#pragma once
// The authored sound content: the request channels and setting channels, the playback
// configurations, the emitter pool, and one cue per sound kind made from the synthesised clips (the
// table of which recipes each kind plays is here). Created once per run in the runtime's registry, so
// the settings toggles and every scene built later share them.
#include "engine/audio/SoundRecipes.h"
#include "game/flow/GameTypes.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class AssetRegistry;
class AudioClip;
class Scene;
}  // namespace eng
class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioCueSO;
class BoolEventChannelSO;
class SoundEmitterPoolSO;

using SoundClips = std::map<std::string, std::vector<std::shared_ptr<const eng::AudioClip>>>;

struct SoundAssets {
    AudioCueEventChannelSO* sfxChannel;
    AudioCueEventChannelSO* musicChannel;
    BoolEventChannelSO* soundSetting;  // what the sound toggle announces
    BoolEventChannelSO* musicSetting;  // what the music toggle announces
    AudioConfigurationSO* sfxConfig;
    AudioConfigurationSO* sfxConfig3D;
    AudioConfigurationSO* musicConfig;
    AudioConfigurationSO* opponentConfig;
    SoundEmitterPoolSO* emitterPool;
    AudioCueSO* lobbyMusic;
    std::map<TypeSound, AudioCueSO*> cues;
    AudioCueSO* landing;
    AudioCueSO* defaultAmbience;
    std::vector<std::pair<std::string, AudioCueSO*>> ambience;  // by a word of the level group's name

    static constexpr const char* kLobbyMusic = "menu_music";
    // Every recipe some cue plays, each group of a cue being one recipe (and its variants).
    static std::vector<std::string> RecipesPlayed();
    // The first recipe a cue plays that has no clips, or empty when every one is there.
    static std::string MissingRecipe(const SoundClips& clips);

    // The assets, made on the first call of a run from the recipes and their synthesised clips
    // (the persistent scene's builder makes that call); later callers, such as the settings
    // toggles' builder, need neither.
    static SoundAssets Get(eng::AssetRegistry& registry, const std::vector<eng::SoundRecipe>& recipes = {},
                           const SoundClips& clips = {});
    // The audio manager, the sound manager and the music player, wired to `assets`.
    static void BuildManagers(eng::Scene& scene, const SoundAssets& assets);
};
