/*
 * Creates the sound assets by name in a registry and wires scene objects to them. The first Get
 * configures the playback settings, gives the emitter pool its factory and makes a cue for each
 * row of CueTable plus the lobby music; later calls find the same objects again by name.
 * BuildManagers then hands those assets to the manager components of a scene. Clips should be
 * checked with MissingRecipe beforehand, because a cue is made even when its clips are absent.
 */
#include "app/SoundAssets.h"

#include "app/GameAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundEmitterFactorySO.h"
#include "game/audio/SoundEmitterPoolSO.h"
#include "game/audio/SoundManager.h"
#include "game/support/BoolEventChannelSO.h"

namespace {

struct CueRecipe {
    TypeSound type;
    std::vector<const char*> groups;  // one recipe per clip group, played together
};

// What each kind plays. The wind is two layers under one key, a low rush and a high whistle, that
// the fall mixes by its speed. SFX_Construction and SFX_Win_2 are requested by nothing.
const std::vector<CueRecipe>& CueTable() {
    // Built on the first call and then shared. RecipesPlayed, the creation loop and the lookup
    // loop in Get all walk this one table, so a new row reaches all three without further edits.
    static const std::vector<CueRecipe> table{
        {TypeSound::SFX_Click, {"click"}},
        {TypeSound::SFX_Break_Bone_HandLeg, {"crack_light"}},
        {TypeSound::SFX_Break_Bone_Other, {"crack_heavy"}},
        {TypeSound::SFX_CheckPoint_Bonus_Level, {"checkpoint"}},
        {TypeSound::SFX_Foot_Step, {"footstep"}},
        {TypeSound::SFX_LeadberBoard, {"leaderboard"}},
        {TypeSound::SFX_LuckySpin, {"spin"}},
        {TypeSound::SFX_RewardLuckySpin, {"sparkle"}},
        {TypeSound::SFX_Screaming_Man, {"scream_man"}},
        {TypeSound::SFX_Screaming_Women, {"scream_woman"}},
        {TypeSound::SFX_VideoReward, {"coin"}},
        {TypeSound::SFX_Win, {"win"}},
        {TypeSound::SFX_Wind, {"wind_low", "wind_high"}},
        {TypeSound::SfX_Bomb, {"bomb"}},
    };
    return table;
}

// A cue loops when its recipes are loops (rendered round a circle).
AudioCueSO* MakeCue(eng::AssetRegistry& registry, const std::string& name,
                    const std::vector<const char*>& groups, const std::vector<eng::SoundRecipe>& recipes,
                    const SoundClips& clips) {
    auto* cue = registry.Create<AudioCueSO>(name);
    for (const char* recipe : groups) {
        AudioClipsGroup group;
        auto found = clips.find(recipe);
        // A recipe without clips still adds its group, only empty, so the cue keeps one group per
        // recipe name.
        if (found != clips.end()) group.audioClips = found->second;
        // One looping recipe is enough to make the whole cue loop, so recipes that share a cue, as
        // the two wind layers do, should agree on it.
        for (const eng::SoundRecipe& r : recipes)
            if (r.name == recipe && r.loop) cue->looping = true;
        cue->_audioClipGroups.push_back(std::move(group));
    }
    return cue;
}

// Serves as the factory's prefab: a function called for a new object, not an object to copy. Each
// call gives a separate source and emitter under the given parent.
eng::SceneObject* NewEmitter(eng::Transform* parent) {
    eng::SceneObject* object = eng::SceneObject::Create("SoundEmitter", parent);
    object->AddComponent<eng::AudioSource>();
    object->AddComponent<SoundEmitter>();
    return object;
}

}  // namespace

std::vector<std::string> SoundAssets::RecipesPlayed() {
    // The lobby music has no row in the table, so it is put in by hand. A row with several groups
    // adds one name for each: SFX_Wind gives both "wind_low" and "wind_high".
    std::vector<std::string> names{kLobbyMusic};
    for (const CueRecipe& cue : CueTable())
        for (const char* recipe : cue.groups) names.emplace_back(recipe);
    return names;
}

std::string SoundAssets::MissingRecipe(const SoundClips& clips) {
    for (const std::string& name : RecipesPlayed()) {
        auto found = clips.find(name);
        // A name mapped to an empty list counts as missing, just like a name that is not in the
        // map.
        if (found == clips.end() || found->second.empty()) return name;
    }
    return {};
}

SoundAssets SoundAssets::Get(eng::AssetRegistry& registry, const std::vector<eng::SoundRecipe>& recipes,
                             const SoundClips& clips) {
    SoundAssets assets{};
    assets.sfxChannel = registry.GetOrCreate<AudioCueEventChannelSO>("SFXChannel");
    assets.musicChannel = registry.GetOrCreate<AudioCueEventChannelSO>("MusicChannel");
    assets.soundSetting = registry.GetOrCreate<BoolEventChannelSO>("SoundSettingChannel");
    assets.musicSetting = registry.GetOrCreate<BoolEventChannelSO>("MusicSettingChannel");
    // Must be asked before the GetOrCreate below, which would make the answer false on the first
    // call too. This one configuration stands for the whole set: if it exists, the rest is taken
    // as configured.
    bool first = !registry.Find<AudioConfigurationSO>("AudioConfig_SFX");
    assets.sfxConfig = registry.GetOrCreate<AudioConfigurationSO>("AudioConfig_SFX");
    assets.sfxConfig3D = registry.GetOrCreate<AudioConfigurationSO>("AudioConfig_SFX_3D");
    assets.musicConfig = registry.GetOrCreate<AudioConfigurationSO>("AudioConfig_Music");
    assets.emitterPool = registry.GetOrCreate<SoundEmitterPoolSO>("SoundEmitterPool");
    // Runs once per registry, and only here are the recipes and clips read. The first caller
    // therefore has to pass them: cues made from the empty defaults would keep their empty groups,
    // since later calls don't fill them.
    if (first) {
        assets.sfxConfig->OutputAudioMixerGroup = eng::AudioMixerGroup::SFX;
        assets.sfxConfig->SpatialBlend = 0.0f;
        assets.sfxConfig3D->OutputAudioMixerGroup = eng::AudioMixerGroup::SFX;
        assets.sfxConfig3D->MinDistance = 2.0f;
        assets.sfxConfig3D->MaxDistance = 60.0f;
        // The music keeps its voice when effects crowd the voices.
        assets.musicConfig->OutputAudioMixerGroup = eng::AudioMixerGroup::Music;
        assets.musicConfig->SpatialBlend = 0.0f;
        assets.musicConfig->_priorityLevel = PriorityLevel::High;
        auto* factory = registry.Create<SoundEmitterFactorySO>("SoundEmitterFactory");
        factory->_prefab = NewEmitter;
        assets.emitterPool->SetFactory(factory);
        MakeCue(registry, kLobbyMusic, {kLobbyMusic}, recipes, clips);
        for (const CueRecipe& cue : CueTable())
            MakeCue(registry, "Cue_" + ToString(cue.type), cue.groups, recipes, clips);
    }
    assets.lobbyMusic = registry.Find<AudioCueSO>(kLobbyMusic);
    // Looked up by name instead of being kept from the loop above, so that calls which skip the
    // creation block fill the map as well. The name must be put together exactly as it was there.
    for (const CueRecipe& cue : CueTable())
        assets.cues[cue.type] = registry.Find<AudioCueSO>("Cue_" + ToString(cue.type));
    return assets;
}

void SoundAssets::BuildManagers(eng::Scene& scene, const SoundAssets& assets) {
    // Built switched off, so each finds its authored fields set when it wakes.
    eng::SceneObject* audio = scene.CreateObject("AudioManager");
    audio->SetActive(false);
    auto* manager = audio->AddComponent<AudioManager>();
    manager->_pool = assets.emitterPool;
    manager->_SFXEventChannel = assets.sfxChannel;
    manager->_musicEventChannel = assets.musicChannel;
    manager->_soundSettingEventChannel = assets.soundSetting;
    manager->_musicSettingEventChannel = assets.musicSetting;
    // The reload events come from the running runtime's registry, not from `assets`, so a runtime
    // has to exist before the managers are built.
    GameAssets game = GameAssets::Get(eng::Runtime::Require().Assets());
    manager->_stopEffectsOn = {game.reloadGame, game.reloadToPVPMode};
    auto* music = audio->AddComponent<MusicPlayer>();
    music->_playMusicOn = assets.musicChannel;
    music->_audioCueHome = assets.lobbyMusic;
    music->_audioConfig = assets.musicConfig;
    audio->SetActive(true);

    eng::SceneObject* sound = scene.CreateObject("SoundManager");
    sound->SetActive(false);
    sound->AddComponent<eng::AudioSource>()->outputGroup = eng::AudioMixerGroup::SFX;
    auto* requests = sound->AddComponent<SoundManager>();
    // The same channel object that the audio manager received above. It is what joins the two, as
    // neither is given a pointer to the other here.
    requests->_playSFXOn = assets.sfxChannel;
    requests->_audioConfig = assets.sfxConfig;
    requests->_audioConfig_3D = assets.sfxConfig3D;
    for (const auto& [type, cue] : assets.cues) requests->_mapper.Set(type, cue);
    sound->SetActive(true);
}
